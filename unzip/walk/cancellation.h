// A run that its caller ends before it is through (TExtractOptions::Cancel):
// a flag set from another thread or a signal handler, which the walk looks
// at between entries and every output target looks at between buffers.
#pragma once

#include <atomic>
#include <exception>

#include "unzip/decode/output_target.h"

namespace tqzip {

// Thrown once the flag is seen set, after the message that says so
// (Interrupted); it ends the walk as a failure does.
struct ERunCancelled final : std::exception {
    const char* what() const noexcept override { return "the run was cancelled"; }
};

// Passes the bytes on to Inner until the flag is set, and then throws
// ERunCancelled: before a write, and between the spans that the kernel
// copies past the writes.
class TCancellableTarget final : public TOutputTarget {
public:
    TCancellableTarget(TOutputTarget& Inner, const std::atomic<bool>& Cancel) : inner_(Inner), cancel_(Cancel) {}
    void Write(const uint8_t* bytes, int32_t count) override {
        Checkpoint();
        inner_.Write(bytes, count);
    }
    void Checkpoint() override {
        if (cancel_.load(std::memory_order_relaxed)) throw ERunCancelled();
        inner_.Checkpoint();
    }
    int Descriptor() const override { return inner_.Descriptor(); }

private:
    TOutputTarget& inner_;
    const std::atomic<bool>& cancel_;
};

}  // namespace tqzip
