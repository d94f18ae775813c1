// Hand-made shrunk data for the unshrinking tests: codes packed least
// significant bit first at the current width, and a scan of a stream's
// escapes to show what a compressed stream exercises.
#pragma once

#include <cstdint>

#include "tools/writers/zip_container.h"

namespace testing_support {

class CodeStream {
public:
    // One code at the current width.
    CodeStream& Code(uint32_t code);
    // Escape 256 with sub-code 1; later codes are one bit wider.
    CodeStream& Widen();
    // Escape 256 with sub-code 2.
    CodeStream& Clear();
    // The packed bytes; the last one is filled up with zero bits.
    writers::Bytes Bytes() const;

private:
    writers::Bytes out_;
    uint32_t pending_ = 0;
    int used_ = 0;
    int width_ = 9;
};

struct StreamEscapes {
    int PartialClears = 0;
    int WidestCode = 9;
};
// Follows the widths of a valid shrunk stream and counts its escapes.
StreamEscapes ScanEscapes(const writers::Bytes& stream);

}  // namespace testing_support
