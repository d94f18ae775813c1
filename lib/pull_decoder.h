// One entry's data decoded by the core's decoders, read by pulling.
//
// The core's decoders push: each runs to the end of its entry and hands
// full output buffers to a target. The C API pulls: the caller asks for the
// next piece when it wants it. The two meet through a decoding thread per
// open entry that pushes into a bounded hand-off buffer (hand_off.h), from
// which the caller's reads take. A thread was chosen over switching stacks
// (swapcontext coroutines): the decoders run unchanged on an ordinary
// stack, the sanitizers need no fiber annotations, and a caller that stops
// reading early costs nothing but cancelling the thread's next wait. The
// price is one thread per open entry and a switch per filled hand-off,
// which a 64 KiB buffer keeps to a few percent of the decoding time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "lib/hand_off.h"
#include "unzip/decode/decode_entry.h"
#include "unzip/zip/byte_refill.h"

namespace tqzip_api {

// What a decoding needs beside its decoder and its input.
struct TPullSetup {
    int32_t CompressedSize = 0;  // the most compressed bytes the decoder may take
    uint64_t OutputCap = 0;      // the most output handed over; a decoder's last match may pass it
    std::optional<uint32_t> Crc;  // the CRC-32 the output is checked against at its end
    int GoodEndStatus = 0;       // what a good end gives (a flaw the index found: TQZ_ERR_DESCRIPTOR)
    // Called after decoding: a failure of the input that the decoder saw only
    // as the end of its data (TQZ_ERR_CALLBACK), or TQZ_OK.
    std::function<int()> InputFailure;
};

class TPullDecoder {
public:
    // Decoder is Ready; Input stands at the entry's data and outlives this.
    TPullDecoder(std::unique_ptr<tqzip::TEntryDecoder> Decoder, tqzip::TByteRefill& Input, TPullSetup Setup);
    // Cancels a decoding under way and waits for its thread to end.
    ~TPullDecoder();
    TPullDecoder(const TPullDecoder&) = delete;
    TPullDecoder& operator=(const TPullDecoder&) = delete;

    // Whether the first read has started the decoding.
    bool Started() const { return thread_.joinable(); }
    TPullSetup& Setup() { return setup_; }
    // For the decoding thread's input: has the caller fetch input (see
    // THandOff::AskInput).
    int64_t AskInput(uint8_t* Buffer, std::size_t Capacity) { return handOff_.AskInput(Buffer, Capacity); }

    // Up to Capacity bytes of output: how many, 0 at a good end, or the
    // error code the decoding ended with, again on every later read. Fetch
    // serves the decoder's requests for input, on the caller's thread.
    int64_t Read(uint8_t* Buffer, std::size_t Capacity, const TInputFetch& Fetch);

private:
    void Run() noexcept;
    int Decode();

    std::unique_ptr<tqzip::TEntryDecoder> decoder_;
    tqzip::TByteRefill& input_;
    TPullSetup setup_;
    THandOff handOff_;
    int64_t end_ = 1;  // positive while output may follow; then 0 or the error code
    std::thread thread_;
};

// The size of the hand-off buffer of every decoding.
constexpr std::size_t HandOffSize = 256 * 1024;

}  // namespace tqzip_api
