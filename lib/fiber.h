// A fiber: a function run on a stack of its own, on the thread of whoever
// resumes it, until it yields back or returns. Switching takes a few
// hundred nanoseconds and never involves the scheduler, so a decoder that
// pushes its output can be driven by a caller that pulls it at the cost of
// two switches per output buffer, however loaded the machine is.
//
// Built on ucontext. Under AddressSanitizer and ThreadSanitizer every
// switch is announced to them, so that they know which stack is current.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include <ucontext.h>

namespace tqzip_api {

// A stack mapped with an inaccessible page below it, so that an overflow
// faults instead of overwriting memory.
class TFiberStack {
public:
    explicit TFiberStack(std::size_t Size);
    ~TFiberStack();
    TFiberStack(const TFiberStack&) = delete;
    TFiberStack& operator=(const TFiberStack&) = delete;

    void* Base() const { return base_; }
    std::size_t Size() const { return size_; }

private:
    void* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    void* base_ = nullptr;  // the usable stack, above the guard page
    std::size_t size_ = 0;
};

class TFiber {
public:
    // Body must not throw. It runs at the first Resume.
    TFiber(std::function<void()> Body, std::size_t StackSize);
    ~TFiber();
    TFiber(const TFiber&) = delete;
    TFiber& operator=(const TFiber&) = delete;

    // From outside the fiber: runs it until it yields or its body returns.
    void Resume();
    // From inside the fiber: goes back to whoever resumed it.
    void Yield();

    bool Started() const { return started_; }
    bool Done() const { return done_; }

private:
    static void Entry(unsigned High, unsigned Low);
    void SwitchOut(bool Finishing);

    std::function<void()> body_;
    TFiberStack stack_;
    ucontext_t caller_{};
    ucontext_t fiber_{};
    bool started_ = false;
    bool done_ = false;
    // What AddressSanitizer is told: the resumer's stack, and the fiber's
    // saved fake stack.
    const void* callerStack_ = nullptr;
    std::size_t callerStackSize_ = 0;
    void* fiberFakeStack_ = nullptr;
    // ThreadSanitizer's states of the fiber and of its resumer.
    void* sanitizerFiber_ = nullptr;
    void* sanitizerCaller_ = nullptr;
};

}  // namespace tqzip_api
