// Helpers of the exploding tests: hand-made imploded streams.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace explode_testing {

using testing_support::Bytes;

// Packs bits from the lowest bit of each byte up, as the decoder reads them.
class BitStream {
public:
    // Value's N low bits, lowest first: raw fields and description bytes.
    BitStream& Raw(uint32_t value, int n) {
        for (int k = 0; k < n; ++k) Bit((value >> k) & 1);
        return *this;
    }
    BitStream& Append(const std::vector<uint8_t>& bytes) {
        for (uint8_t b : bytes) Raw(b, 8);
        return *this;
    }
    // A tree code: its most significant bit first.
    BitStream& Code(uint32_t code, int length) {
        for (int k = length - 1; k >= 0; --k) Bit((code >> k) & 1);
        return *this;
    }
    BitStream& Bit(uint32_t bit) {
        if (count_ % 8 == 0) out_.push_back(0);
        out_.back() = static_cast<uint8_t>(out_.back() | (bit & 1) << (count_ % 8));
        ++count_;
        return *this;
    }
    const std::vector<uint8_t>& Data() const { return out_; }

private:
    std::vector<uint8_t> out_;
    int count_ = 0;
};

// Descriptions of whole trees with equal lengths: symbol s gets the code
// Symbols - 1 - s.
inline std::vector<uint8_t> SixBitTree() { return {0x03, 0xF5, 0xF5, 0xF5, 0xF5}; }
inline std::vector<uint8_t> EightBitLiteralTree() {
    std::vector<uint8_t> d{0x0F};
    d.insert(d.end(), 16, 0xF7);
    return d;
}

}  // namespace explode_testing
