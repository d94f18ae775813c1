// Packs bit fields into bytes the way the PKZIP 1.x decoders read them:
// from the lowest bit of each byte up, the first field in the lowest bits.
#pragma once

#include <cstdint>
#include <utility>

#include "tools/writers/zip_container.h"

namespace writers {

class BitWriter {
public:
    // Appends the low Width bits of Value (Width 0 to 24).
    void Put(uint32_t value, int width) {
        buffer_ |= static_cast<uint64_t>(value & ((1u << width) - 1)) << pending_;
        pending_ += width;
        while (pending_ >= 8) {
            out_.push_back(static_cast<uint8_t>(buffer_));
            buffer_ >>= 8;
            pending_ -= 8;
        }
    }
    // The bytes written; a last partial byte is filled up with zero bits.
    Bytes Finish() {
        if (pending_ > 0) out_.push_back(static_cast<uint8_t>(buffer_));
        buffer_ = 0;
        pending_ = 0;
        return std::move(out_);
    }

private:
    Bytes out_;
    uint64_t buffer_ = 0;  // bits not yet written, the next one lowest
    int pending_ = 0;      // how many bits buffer_ holds, 0 to 7 between calls
};

}  // namespace writers
