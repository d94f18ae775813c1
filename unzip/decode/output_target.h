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
