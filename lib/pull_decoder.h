// One entry's data decoded by the core's decoders, read by pulling.
//
// The core's decoders push: each runs to the end of its entry and hands
// full output buffers to a target. The C API pulls: the caller asks for the
// next piece when it wants it. The two meet by running the decoder on a
// fiber (fiber.h) that the caller's reads resume and that yields with each
// output buffer (hand_off.h). A fiber was chosen over a decoding thread per
// entry: a thread and a bounded buffer between the two work too, but each
// hand-off then waits for the scheduler, which on a loaded machine cost
// three times the decoding itself; a fiber switch costs well under a
// microsecond, the host's callback stays on its own thread, and nothing
// runs while the caller is not reading. AddressSanitizer is told of every
// switch. A stored entry needs no decoder, and no fiber (stored_pull.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "lib/entry_reading.h"
#include "lib/fiber.h"
#include "lib/hand_off.h"
#include "unzip/decode/decode_entry.h"
#include "unzip/zip/byte_refill.h"

namespace tqzip_api {

class TPullDecoder final : public TEntryReading {
public:
    // Decoder is Ready; Input stands at the entry's data and outlives this.
    TPullDecoder(std::unique_ptr<tqzip::TEntryDecoder> Decoder, tqzip::TByteRefill& Input, TPullSetup Setup);
    // Cancels a decoding under way: the fiber unwinds.
    ~TPullDecoder();
    TPullDecoder(const TPullDecoder&) = delete;
    TPullDecoder& operator=(const TPullDecoder&) = delete;

    bool Started() const override { return fiber_.Started(); }
    // For the decoder's input: has the caller fetch input (see
    // THandOff::AskInput).
    int64_t AskInput(uint8_t* Buffer, std::size_t Capacity) { return handOff_.AskInput(Buffer, Capacity); }

    int64_t Read(uint8_t* Buffer, std::size_t Capacity, const TInputFetch& Fetch) override;

private:
    void Run() noexcept;
    int Decode();

    std::unique_ptr<tqzip::TEntryDecoder> decoder_;
    tqzip::TByteRefill& input_;
    TFiber fiber_;
    THandOff handOff_;
    int64_t end_ = 1;  // positive while output may follow; then 0 or the error code
};

// The stack of every decoding's fiber: mapped, and touched only as far as
// the decoder goes. The deepest decoding of the fuzz corpora, every method
// under the sanitizers, uses about 7 KiB of it. It is kept small because
// AddressSanitizer clears the shadow of the whole stack at every switch:
// at 512 KiB that clearing took more time than the decoding itself.
constexpr std::size_t FiberStackSize = 128 * 1024;

}  // namespace tqzip_api
