// The decoder level of the C API: one entry's data, found by the host and
// supplied through its read callback.
#include <limits>

#include "lib/api_error.h"
#include "lib/decoder_refusal.h"
#include "lib/handles.h"
#include "lib/pull_decoder.h"
#include "lib/stored_pull.h"
#include "unzip/decode/decoder_params.h"

using namespace tqzip_api;

namespace {

// 2^63 - 1, the largest size that an int64_t holds.
constexpr uint64_t LargestSize = std::numeric_limits<int64_t>::max();

// The methods whose streams mark their own end, so that their sizes may be
// unknown.
bool EndsItself(int method, unsigned flags) {
    switch (method) {
        case TQZ_METHOD_DEFLATED:
        case TQZ_METHOD_BZIP2:
        case TQZ_METHOD_ZSTD:
        case TQZ_METHOD_XZ: return true;
        // An LZMA stream counts as ending itself only when its flag says that it has an end
        // marker; otherwise both sizes must be given.
        case TQZ_METHOD_LZMA: return (flags & TQZ_FLAG_LZMA_END_MARKER) != 0;
        default: return false;
    }
}

// A size as the decoders take it: below 2^63, or the ceiling of an entry of
// unknown size.
int64_t SizeOf(uint64_t size) {
    // The unknown marker is tested before the range, so that it is never refused as a size too
    // large.
    if (size == TQZ_SIZE_UNKNOWN) return tqzip::SizesAfterDataCeiling;
    if (size > LargestSize) throw TApiError{TQZ_ERR_TOO_LARGE};
    return static_cast<int64_t>(size);
}

// Calls the host's callback until Wanted bytes are in Into or its data end:
// the decoder then meets the same pieces of input however the host splits
// them, so that a library decoder that finds damage only within what it has
// been given (liblzma) stops at the same byte of output for every split. A
// failure, or more bytes than were asked for, is passed on as such.
int64_t ReadWhole(tqz_read_fn read, void* context, uint8_t* into, std::size_t wanted) {
    std::size_t total = 0;
    while (total < wanted) {
        const int64_t got = read(context, into + total, wanted - total);
        if (got < 0) return got;
        if (static_cast<uint64_t>(got) > wanted - total) return static_cast<int64_t>(wanted) + 1;
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
    }
    return static_cast<int64_t>(total);
}

std::unique_ptr<tqz_decoder> NewDecoder(int method, unsigned flags, uint64_t compressedSize,
                                        uint64_t uncompressedSize, tqz_read_fn read, void* context) {
    if (read == nullptr || method < 0 || method > 0xFFFF || flags > 0xFFFF) throw TApiError{TQZ_ERR_ARGUMENT};
    const bool sizeUnknown = compressedSize == TQZ_SIZE_UNKNOWN || uncompressedSize == TQZ_SIZE_UNKNOWN;
    if (sizeUnknown && !EndsItself(method, flags)) throw TApiError{TQZ_ERR_ARGUMENT};
    const int64_t compressed = SizeOf(compressedSize);
    const int64_t uncompressed = SizeOf(uncompressedSize);
    tqzip::TDecoderParams params;
    params.Method = static_cast<uint16_t>(method);
    params.Flags = static_cast<uint16_t>(flags);
    params.UncompressedSize = uncompressedSize == TQZ_SIZE_UNKNOWN ? 0 : uncompressed;
    params.OutputLimit = uncompressed;
    params.LaterMethods = true;
    auto decoder = std::make_unique<tqzip::TEntryDecoder>(params);
    if (const int refusal = CodeOfReadiness(decoder->Readiness()); refusal != TQZ_OK) throw TApiError{refusal};

    auto handle = std::make_unique<tqz_decoder>(tqz_decoder{read, context, TCallbackInput(compressed), nullptr});
    TPullSetup setup;
    setup.CompressedSize = compressed;
    setup.OutputCap = static_cast<uint64_t>(uncompressed);
    const TCallbackInput* input = &handle->Input;
    setup.InputFailure = [input] { return input->Failed() ? TQZ_ERR_CALLBACK : TQZ_OK; };
    if (method == TQZ_METHOD_STORED) {
        // Read on the caller's thread: the callback is called straight.
        handle->Input.SetAsk([read, context](uint8_t* buffer, std::size_t capacity) {
            return ReadWhole(read, context, buffer, capacity);
        });
        handle->Decoding = std::make_unique<TStoredPull>(handle->Input, std::move(setup));
    } else {
        auto decoding = std::make_unique<TPullDecoder>(std::move(decoder), handle->Input, std::move(setup));
        TPullDecoder* pull = decoding.get();
        handle->Input.SetAsk([pull](uint8_t* buffer, std::size_t capacity) { return pull->AskInput(buffer, capacity); });
        handle->Decoding = std::move(decoding);
    }
    return handle;
}

}  // namespace

extern "C" tqz_decoder* tqz_decoder_new(int method, unsigned flags, uint64_t compressed_size,
                                        uint64_t uncompressed_size, tqz_read_fn read, void* context, int* error) {
    try {
        std::unique_ptr<tqz_decoder> decoder =
            NewDecoder(method, flags, compressed_size, uncompressed_size, read, context);
        SetError(error, TQZ_OK);
        return decoder.release();
    } catch (...) {
        SetError(error, CodeOfCurrentException());
        return nullptr;
    }
}

extern "C" int tqz_decoder_set_crc(tqz_decoder* decoder, uint32_t crc32) {
    // The CRC is accepted only before the first read. Without this call Crc stays empty, and
    // EndStatus compares nothing.
    if (decoder == nullptr || decoder->Decoding->Started()) return TQZ_ERR_ARGUMENT;
    decoder->Decoding->Setup().Crc = crc32;
    return TQZ_OK;
}

extern "C" int64_t tqz_decoder_read(tqz_decoder* decoder, void* buffer, size_t capacity) {
    if (decoder == nullptr || buffer == nullptr || capacity == 0) return TQZ_ERR_ARGUMENT;
    const auto fetch = [decoder](uint8_t* into, std::size_t wanted) {
        return ReadWhole(decoder->Read, decoder->Context, into, wanted);
    };
    return decoder->Decoding->Read(static_cast<uint8_t*>(buffer), capacity, fetch);
}

// Takes ownership back and destroys the handle on return; null is accepted, since an empty
// unique_ptr deletes nothing.
extern "C" void tqz_decoder_free(tqz_decoder* decoder) { const std::unique_ptr<tqz_decoder> owned(decoder); }
