// Where an entry's output goes once it leaves the output buffer: a file,
// memory, or nowhere (only its CRC is wanted).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/file.h"

namespace tqzip {

class TOutputTarget {
public:
    virtual ~TOutputTarget() = default;
    // Writes all Count bytes; a failure throws and ends the run.
    virtual void Write(const uint8_t* bytes, int32_t count) = 0;
    // Whether the target takes the CRC-32 of the bytes itself as it writes
    // them (on a thread of its own): the sink then leaves its register
    // alone and asks FinishCrc at the entry's end.
    virtual bool TakesCrc() const { return false; }
    // With TakesCrc: waits until every byte given is written and gives the
    // CRC-32 register over them, not yet complemented; a failed write
    // throws.
    virtual uint32_t FinishCrc() { return 0; }
};

// An open output file.
class TFileTarget final : public TOutputTarget {
public:
    explicit TFileTarget(platform::File& file) : file_(file) {}
    void Write(const uint8_t* bytes, int32_t count) override { file_.Write(bytes, count); }

private:
    platform::File& file_;
};

// Appends to a byte vector.
class TMemoryTarget final : public TOutputTarget {
public:
    void Write(const uint8_t* bytes, int32_t count) override { Bytes.insert(Bytes.end(), bytes, bytes + count); }
    std::vector<uint8_t> Bytes;
};

// Drops the bytes: the entry is decoded for its CRC alone.
class TDiscardTarget final : public TOutputTarget {
public:
    void Write(const uint8_t*, int32_t) override {}
};

}  // namespace tqzip
