#include "lib/fiber.h"

#include <cstdint>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define TQZIP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TQZIP_ASAN 1
#endif
#endif
#ifdef TQZIP_ASAN
#include <sanitizer/common_interface_defs.h>
#endif
#if defined(__SANITIZE_THREAD__)
#define TQZIP_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TQZIP_TSAN 1
#endif
#endif
#ifdef TQZIP_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace tqzip_api {

namespace {

// Tells AddressSanitizer that the stack at Bottom is about to become
// current; Save keeps the leaving side's fake stack (null: it ends).
void StartSwitch(void** save, const void* bottom, std::size_t size) {
#ifdef TQZIP_ASAN
    __sanitizer_start_switch_fiber(save, bottom, size);
#else
    (void)save;
    (void)bottom;
    (void)size;
#endif
}

// Tells AddressSanitizer the switch is done, and learns the stack left.
void FinishSwitch(void* save, const void** left, std::size_t* leftSize) {
#ifdef TQZIP_ASAN
    __sanitizer_finish_switch_fiber(save, left, leftSize);
#else
    (void)save;
    (void)left;
    (void)leftSize;
#endif
}

// ThreadSanitizer keeps a state of its own for every stack that runs code:
// it is made with the fiber, told of every switch, and released with it.
// A switch orders what came before it on one side before what comes after
// it on the other, as the hand-over between resumer and fiber does.
void* NewSanitizerFiber() {
#ifdef TQZIP_TSAN
    return __tsan_create_fiber(0);
#else
    return nullptr;
#endif
}

void* CurrentSanitizerFiber() {
#ifdef TQZIP_TSAN
    return __tsan_get_current_fiber();
#else
    return nullptr;
#endif
}

void SwitchSanitizerFiber(void* to) {
#ifdef TQZIP_TSAN
    __tsan_switch_to_fiber(to, 0);
#else
    (void)to;
#endif
}

void ReleaseSanitizerFiber(void* fiber) {
#ifdef TQZIP_TSAN
    __tsan_destroy_fiber(fiber);
#else
    (void)fiber;
#endif
}

}  // namespace

TFiberStack::TFiberStack(std::size_t Size) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with pages of 4096 bytes, 10000 becomes 12288, and the mapping
    // takes 16384 with the extra page.
    size_ = (Size + page - 1) / page * page;
    mappingSize_ = size_ + page;
    mapping_ = mmap(nullptr, mappingSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapping_ == MAP_FAILED) {
        mapping_ = nullptr;
        throw std::bad_alloc();
    }
    // The extra page lies at the low end, towards which stacks grow on common platforms, so that
    // running over faults instead of overwriting other memory.
    mprotect(mapping_, page, PROT_NONE);
    base_ = static_cast<char*>(mapping_) + page;
}

TFiberStack::~TFiberStack() {
    if (mapping_ != nullptr) munmap(mapping_, mappingSize_);
}

TFiber::TFiber(std::function<void()> Body, std::size_t StackSize)
    : body_(std::move(Body)), stack_(StackSize), sanitizerFiber_(NewSanitizerFiber()) {}

TFiber::~TFiber() { ReleaseSanitizerFiber(sanitizerFiber_); }

void TFiber::Entry(unsigned High, unsigned Low) {
    // makecontext hands over int arguments, so the address arrives as two 32-bit halves and is
    // joined again here.
    auto* self = reinterpret_cast<TFiber*>(static_cast<uintptr_t>(High) << 32 | Low);
    FinishSwitch(nullptr, &self->callerStack_, &self->callerStackSize_);
    self->body_();
    self->done_ = true;
    // This switch must not come back: done_ is already set, so Resume returns at once, and with a
    // null uc_link, returning from Entry would end the thread.
    self->SwitchOut(true);
}

void TFiber::Resume() {
    if (done_) return;
    if (!started_) {
        started_ = true;
        getcontext(&fiber_);
        fiber_.uc_stack.ss_sp = stack_.Base();
        fiber_.uc_stack.ss_size = stack_.Size();
        fiber_.uc_link = nullptr;
        const auto self = reinterpret_cast<uintptr_t>(this);
        makecontext(&fiber_, reinterpret_cast<void (*)()>(&TFiber::Entry), 2, static_cast<unsigned>(self >> 32),
                    static_cast<unsigned>(self & 0xFFFFFFFFu));
    }
    void* callerFakeStack = nullptr;
    StartSwitch(&callerFakeStack, stack_.Base(), stack_.Size());
    sanitizerCaller_ = CurrentSanitizerFiber();
    SwitchSanitizerFiber(sanitizerFiber_);
    swapcontext(&caller_, &fiber_);
    FinishSwitch(callerFakeStack, nullptr, nullptr);
}

void TFiber::Yield() { SwitchOut(false); }

void TFiber::SwitchOut(bool Finishing) {
    StartSwitch(Finishing ? nullptr : &fiberFakeStack_, callerStack_, callerStackSize_);
    SwitchSanitizerFiber(sanitizerCaller_);
    swapcontext(&fiber_, &caller_);
    // Resumed, perhaps from another thread than last time.
    FinishSwitch(fiberFakeStack_, &callerStack_, &callerStackSize_);
}

}  // namespace tqzip_api
