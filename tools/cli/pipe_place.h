// The command line's place for piped entries: the bytes of every entry, one
// after another, to an open descriptor (standard output), and no file made.
#pragma once

#include <string>

#include "unzip/walk/output_place.h"

namespace tqzip {

// Writes to a descriptor that the caller keeps open; a failed write (a
// full disk, a closed pipe) throws platform::EInOutError and ends the run.
class TDescriptorTarget final : public TOutputTarget {
public:
    explicit TDescriptorTarget(int Descriptor) : descriptor_(Descriptor) {}
    void Write(const uint8_t* bytes, int32_t count) override;

private:
    int descriptor_;
};

class TPipePlace final : public TOutputPlace {
public:
    explicit TPipePlace(int Descriptor) : target_(Descriptor) {}
    bool Open(const std::string&, const TEntryAttributes&, const TReporter&) override { return true; }
    TOutputTarget& Target() override { return target_; }
    void Close(const TReporter&) override {}

private:
    TDescriptorTarget target_;
};

}  // namespace tqzip
