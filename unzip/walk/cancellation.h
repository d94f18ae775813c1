// A run that its caller ends before it is through (TExtractOptions::Cancel):
// a flag set from another thread or a signal handler, which the walk looks
// at between entries and every output target looks at before each buffer.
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
// ERunCancelled before the next write. Inner's CRC, where it takes one, is
// its own.
class TCancellableTarget final : public TOutputTarget {
public:
    TCancellableTarget(TOutputTarget& Inner, const std::atomic<bool>& Cancel) : inner_(Inner), cancel_(Cancel) {}
    void Write(const uint8_t* bytes, int32_t count) override {
        if (cancel_.load(std::memory_order_relaxed)) throw ERunCancelled();
        inner_.Write(bytes, count);
    }
    bool TakesCrc() const override { return inner_.TakesCrc(); }
    uint32_t FinishCrc() override { return inner_.FinishCrc(); }

private:
    TOutputTarget& inner_;
    const std::atomic<bool>& cancel_;
};

}  // namespace tqzip
