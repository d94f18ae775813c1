// The decoder level of the C API on one entry's data. The input's first
// byte chooses the method and flags, its second the piece sizes, the next
// two the uncompressed size (little-endian), and the rest are the
// compressed data. The data are decoded read whole, then with the input
// given and the output taken in pieces of the chosen sizes: both must give
// the same bytes and end with the same code, or the target aborts. The
// output is at most 65535 bytes by the size's two bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tqzip/tqzip.h"

namespace {

struct TMethod {
    int Method;
    unsigned Flags;
};

// Every method with the flags that shape its data.
constexpr TMethod Methods[] = {
    {TQZ_METHOD_STORED, 0},   {TQZ_METHOD_SHRUNK, 0},   {2, 0},  {3, 0}, {4, 0}, {5, 0},
    {TQZ_METHOD_IMPLODED, 0}, {TQZ_METHOD_IMPLODED, 2}, {TQZ_METHOD_IMPLODED, 4}, {TQZ_METHOD_IMPLODED, 6},
    {TQZ_METHOD_DEFLATED, 0}, {TQZ_METHOD_BZIP2, 0},    {TQZ_METHOD_LZMA, 0}, {TQZ_METHOD_LZMA, 2},
    {TQZ_METHOD_ZSTD, 0},     {TQZ_METHOD_XZ, 0},
};

// The compressed data given in pieces: all that is asked for when
// PieceSeed is 0, else pieces of 1 to 61 bytes.
struct TSource {
    const uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;
    uint32_t PieceSeed = 0;
};

std::size_t NextPiece(uint32_t& seed, std::size_t limit) {
    seed = seed * 1103515245u + 12345u;
    return 1 + (seed >> 8) % limit;
}

int64_t ReadSource(void* context, void* buffer, size_t capacity) {
    auto& source = *static_cast<TSource*>(context);
    std::size_t n = std::min(capacity, source.Size - source.At);
    if (source.PieceSeed != 0) n = std::min(n, NextPiece(source.PieceSeed, 61));
    std::memcpy(buffer, source.Data + source.At, n);
    source.At += n;
    return static_cast<int64_t>(n);
}

struct TOutcome {
    std::vector<uint8_t> Bytes;
    int64_t Status = 0;
};

TOutcome Decode(const TMethod& method, uint64_t size, TSource source, uint32_t outputSeed) {
    TOutcome outcome;
    int status = TQZ_OK;
    tqz_decoder* decoder = tqz_decoder_new(method.Method, method.Flags, source.Size, size, ReadSource, &source, &status);
    if (decoder == nullptr) {
        outcome.Status = status;
        return outcome;
    }
    std::vector<uint8_t> piece(70000);
    for (;;) {
        const std::size_t wanted = outputSeed == 0 ? piece.size() : NextPiece(outputSeed, 9000);
        const int64_t got = tqz_decoder_read(decoder, piece.data(), wanted);
        if (got <= 0) {
            outcome.Status = got;
            break;
        }
        if (static_cast<std::size_t>(got) > wanted) __builtin_trap();
        outcome.Bytes.insert(outcome.Bytes.end(), piece.begin(), piece.begin() + got);
    }
    tqz_decoder_free(decoder);
    if (outcome.Bytes.size() > size) __builtin_trap();
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const TMethod& method = Methods[data[0] % (sizeof Methods / sizeof Methods[0])];
    const uint32_t seed = 1u + data[1];
    const uint64_t uncompressed = data[2] | static_cast<uint64_t>(data[3]) << 8;
    const TSource whole{data + 4, size - 4};
    TSource split = whole;
    split.PieceSeed = seed;
    const TOutcome reference = Decode(method, uncompressed, whole, 0);
    const TOutcome pieces = Decode(method, uncompressed, split, seed * 7919u);
    if (pieces.Status != reference.Status || pieces.Bytes != reference.Bytes) __builtin_trap();
    return 0;
}
