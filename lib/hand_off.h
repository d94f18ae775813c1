// The meeting point of a decoder, which pushes an entry's output as the
// core's decoders make it, and the caller, who pulls it in pieces of its
// own size. The decoder runs on a fiber (fiber.h) that the caller's reads
// resume: its output gathers in a buffer of HandOffSize bytes, and once that
// is full (or the decoding ends) the fiber yields until the caller has taken
// all of it. Gathering keeps the switches few: each costs a system call
// (the signal mask that a context switch saves), far more than the copy.
// The decoder may also ask for input, which the caller
// fetches on its own stack before resuming it (the host's read callback
// then runs on the caller's stack, never on the fiber's).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "lib/fiber.h"

namespace tqzip_api {

// Thrown inside the fiber once the caller has gone: the decoder's work
// unwinds and ends.
struct TDecodingCancelled {};

// Fetches up to Capacity bytes of input into Buffer: how many, 0 at the
// end, negative on failure.
using TInputFetch = std::function<int64_t(uint8_t* Buffer, std::size_t Capacity)>;

class THandOff {
public:
    explicit THandOff(TFiber& Fiber);
    THandOff(const THandOff&) = delete;
    THandOff& operator=(const THandOff&) = delete;

    // The decoder's side, inside the fiber. Each throws TDecodingCancelled
    // once Cancel was called.
    // Gathers Count bytes, handing the buffer over each time it is full.
    void Put(const uint8_t* Bytes, std::size_t Count);
    // Has the caller fetch input into Buffer; returns what the fetch gave.
    int64_t AskInput(uint8_t* Buffer, std::size_t Capacity);
    // No more output: hands over what is gathered, then the end. Status is
    // TQZ_OK or the code the decoding ended with.
    void Finish(int Status);

    // The caller's side.
    // Up to Capacity bytes into Buffer: how many, or once the output is all
    // taken, the status it finished with (0 at a good end). Resumes the
    // fiber as needed, and serves its requests for input through Fetch.
    int64_t Take(uint8_t* Buffer, std::size_t Capacity, const TInputFetch& Fetch);
    // Ends a decoding under way: the fiber is resumed to unwind.
    void Cancel();

private:
    // Yields until the caller has taken all that is gathered.
    void HandOver();

    TFiber& fiber_;
    std::vector<uint8_t> gathered_;     // output gathered, HandOffSize at most
    std::size_t taken_ = 0;             // of it, what the caller has taken
    bool offered_ = false;              // the gathered output waits for the caller
    uint8_t* askBuffer_ = nullptr;      // a request for input
    std::size_t askCapacity_ = 0;
    bool asked_ = false;
    int64_t answer_ = 0;
    bool finished_ = false;
    int status_ = 0;
    bool cancelled_ = false;
};

// The output gathered before each switch to the caller.
constexpr std::size_t HandOffSize = 64 * 1024;

}  // namespace tqzip_api
