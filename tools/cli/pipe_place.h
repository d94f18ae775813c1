// The command line's place for piped entries: the bytes of every entry, one
// after another, to an open descriptor (standard output), and no file made.
#pragma once

#include <atomic>
#include <string>

#include "unzip/walk/output_place.h"

namespace tqzip {

// Writes to a descriptor that the caller keeps open; a failed write (a
// full disk, a closed pipe) throws platform::EInOutError and ends the run.
// A write that waits for a reader and is interrupted by a signal that sets
// Cancel throws ERunCancelled instead of waiting on.
class TDescriptorTarget final : public TOutputTarget {
public:
    TDescriptorTarget(int Descriptor, const std::atomic<bool>& Cancel) : descriptor_(Descriptor), cancel_(Cancel) {}
    void Write(const uint8_t* bytes, int32_t count) override;

private:
    int descriptor_;
    const std::atomic<bool>& cancel_;
};

class TPipePlace final : public TOutputPlace {
public:
    TPipePlace(int Descriptor, const std::atomic<bool>& Cancel) : target_(Descriptor, Cancel) {}
    bool Open(const std::string&, const TEntryAttributes&, const TReporter&) override { return true; }
    TOutputTarget& Target() override { return target_; }
    void Close(const TReporter&) override {}

private:
    TDescriptorTarget target_;
};

}  // namespace tqzip
