// Entries of method 14: a 4-byte header (the LZMA SDK's version, 2 bytes,
// and the size of the properties, 2 bytes, little-endian: 5), the 5 bytes
// of properties (lc, lp and pb in one byte, then the dictionary size), then
// a raw LZMA stream. Flag bit 1 says the stream ends with an end marker;
// without it the stream ends at the entry's uncompressed size. Decoded by
// liblzma's raw decoder, driven over the entry's source and sink by
// DecodeStream. Only with TExtractOptions::LaterMethods.
#pragma once

#include <cstdint>

#include "unzip/decode/decoder_params.h"
#include "unzip/decode/liblzma_stream.h"

namespace tqzip {

class TLzmaState final : public TStreamDecoder {
public:
    // Takes what the decoder must know of the entry: whether the stream
    // ends at an end marker or at the declared size. The decoder itself is
    // set up once the properties are read.
    explicit TLzmaState(const TDecoderParams& Params);
    // Takes the header and the properties, then decodes Step's input into
    // its room; the stream ends at its end marker or at its size.
    TStreamState Run(TStreamStep& Step, std::string& Why) override;

private:
    // Sets liblzma's raw decoder up for the properties read.
    TStreamState StartDecoder(std::string& Why);

    static constexpr std::size_t HeaderSize = 4 + 5;
    uint8_t header_[HeaderSize] = {};
    std::size_t headerHeld_ = 0;
    uint64_t size_ = 0;       // where the stream ends, or UINT64_MAX: at its end marker
    uint32_t dictLimit_ = 0;  // the largest dictionary the output can use
    TLiblzmaStream lzma_;
};

}  // namespace tqzip
