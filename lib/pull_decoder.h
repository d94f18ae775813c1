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
// which a 256 KiB buffer keeps to a few percent of the decoding time. A
// stored entry needs no decoder, and no thread (stored_pull.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

#include "lib/entry_reading.h"
#include "lib/hand_off.h"
#include "unzip/decode/decode_entry.h"
#include "unzip/zip/byte_refill.h"

namespace tqzip_api {

class TPullDecoder final : public TEntryReading {
public:
    // Decoder is Ready; Input stands at the entry's data and outlives this.
    TPullDecoder(std::unique_ptr<tqzip::TEntryDecoder> Decoder, tqzip::TByteRefill& Input, TPullSetup Setup);
    // Cancels a decoding under way and waits for its thread to end.
    ~TPullDecoder();
    TPullDecoder(const TPullDecoder&) = delete;
    TPullDecoder& operator=(const TPullDecoder&) = delete;

    bool Started() const override { return thread_.joinable(); }
    // For the decoding thread's input: has the caller fetch input (see
    // THandOff::AskInput).
    int64_t AskInput(uint8_t* Buffer, std::size_t Capacity) { return handOff_.AskInput(Buffer, Capacity); }

    int64_t Read(uint8_t* Buffer, std::size_t Capacity, const TInputFetch& Fetch) override;

private:
    void Run() noexcept;
    int Decode();

    std::unique_ptr<tqzip::TEntryDecoder> decoder_;
    tqzip::TByteRefill& input_;
    THandOff handOff_;
    int64_t end_ = 1;  // positive while output may follow; then 0 or the error code
    std::thread thread_;
};

// The size of the hand-off buffer of every decoding.
constexpr std::size_t HandOffSize = 256 * 1024;

}  // namespace tqzip_api
