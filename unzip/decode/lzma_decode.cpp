#include "unzip/decode/lzma_decode.h"

#include <algorithm>
#include <limits>

#include "unzip/zip/little_endian.h"

namespace tqzip {

namespace {

constexpr int LcLpPbLimit = 9 * 5 * 5;  // lc < 9, lp < 5, pb < 5, packed as (pb * 5 + lp) * 9 + lc

}  // namespace

TLzmaState::TLzmaState(const TDecoderParams& Params) {
    // With an end marker the stream ends there, and the output limit stops
    // a stream that would go on past the declared size. Without, it ends at
    // the declared size exactly, and liblzma checks that it does.
    const bool endMarker = (Params.Flags & flag::LzmaEndMarker) != 0;
    size_ = endMarker ? UINT64_MAX : static_cast<uint64_t>(std::max<int64_t>(Params.UncompressedSize, 0));
    // No match reaches further back than the output goes, so a dictionary
    // larger than the output limit is never used: a forged size in the
    // properties then costs no memory.
    dictLimit_ = static_cast<uint32_t>(
        std::clamp<int64_t>(Params.OutputLimit, LZMA_DICT_SIZE_MIN, std::numeric_limits<uint32_t>::max()));
}

TStreamState TLzmaState::StartDecoder(std::string& Why) {
    const uint16_t propertiesSize = LittleEndian16(header_ + 2);
    if (propertiesSize != 5 || header_[4] >= LcLpPbLimit) {
        Why = "LZMA properties not understood";
        return TStreamState::Damaged;
    }
    lzma_options_lzma options{};
    options.lc = header_[4] % 9u;
    options.lp = header_[4] / 9u % 5u;
    options.pb = header_[4] / 45u;
    options.dict_size = std::clamp(LittleEndian32(header_ + 5), uint32_t{LZMA_DICT_SIZE_MIN}, dictLimit_);
    if (options.dict_size > LiblzmaMemoryLimit) return TStreamState::NoMemory;
    lzma_set_ext_size(options, size_);
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    return StateOfLiblzmaResult(lzma_raw_decoder(&lzma_.Stream, filters), Why);
}

TStreamState TLzmaState::Run(TStreamStep& Step, std::string& Why) {
    if (headerHeld_ == HeaderSize) return lzma_.Run(Step, Why);
    // The header comes first, over as many steps as its bytes take.
    const std::size_t take = std::min(HeaderSize - headerHeld_, Step.InSize);
    std::copy_n(Step.In, take, header_ + headerHeld_);
    headerHeld_ += take;
    Step.InTaken = take;
    Step.OutMade = 0;
    if (headerHeld_ < HeaderSize) return TStreamState::Going;
    return StartDecoder(Why);
}

}  // namespace tqzip
