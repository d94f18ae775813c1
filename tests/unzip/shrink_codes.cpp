/*
 * Packs codes through a small bit accumulator and scans them back bit by bit. Both directions
 * change the width only after the escape and its sub-code have passed at the old width.
 */
#include "tests/unzip/shrink_codes.h"

namespace testing_support {

CodeStream& CodeStream::Code(uint32_t code) {
    // The code isn't masked, so it must fit the width. From an empty accumulator, 256 at 9 bits
    // sends out a 0 byte and leaves a single 1 bit pending.
    pending_ |= code << used_;
    used_ += width_;
    while (used_ >= 8) {
        out_.push_back(static_cast<uint8_t>(pending_));
        pending_ >>= 8;
        used_ -= 8;
    }
    return *this;
}

CodeStream& CodeStream::Widen() {
    Code(256).Code(1);
    ++width_;
    return *this;
}

CodeStream& CodeStream::Clear() { return Code(256).Code(2); }

writers::Bytes CodeStream::Bytes() const {
    writers::Bytes bytes = out_;
    if (used_ > 0) bytes.push_back(static_cast<uint8_t>(pending_));
    return bytes;
}

StreamEscapes ScanEscapes(const writers::Bytes& stream) {
    StreamEscapes found;
    std::size_t bit = 0;
    auto next = [&](int width) {
        uint32_t value = 0;
        for (int k = 0; k < width; ++k, ++bit) value |= static_cast<uint32_t>(stream[bit / 8] >> bit % 8 & 1) << k;
        return value;
    };
    // Stops the scan before a partial code, such as the zero bits that fill the last byte.
    auto fits = [&] { return bit + static_cast<std::size_t>(found.WidestCode) <= stream.size() * 8; };
    while (fits()) {
        if (next(found.WidestCode) != 256 || !fits()) continue;
        const uint32_t subCode = next(found.WidestCode);
        if (subCode == 1) ++found.WidestCode;
        if (subCode == 2) ++found.PartialClears;
    }
    return found;
}

}  // namespace testing_support
