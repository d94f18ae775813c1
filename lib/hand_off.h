// The meeting point of a decoding thread, which pushes an entry's output
// as the core's decoders make it, and the caller, who pulls it in pieces of
// its own size. The output passes through a ring buffer of fixed size: the
// decoder waits while it is full, the caller while it is empty. The decoder
// may also ask the caller for input, which the caller fetches on its own
// thread while it waits for output (the host's read callback is then never
// called from the decoding thread).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace tqzip_api {

// Thrown on the decoding thread once the caller has gone: the thread's
// work unwinds and ends.
struct TDecodingCancelled {};

// Fetches up to Capacity bytes of input into Buffer: how many, 0 at the
// end, negative on failure.
using TInputFetch = std::function<int64_t(uint8_t* Buffer, std::size_t Capacity)>;

class THandOff {
public:
    explicit THandOff(std::size_t Capacity);
    THandOff(const THandOff&) = delete;
    THandOff& operator=(const THandOff&) = delete;

    // The decoding thread's side. Each throws TDecodingCancelled once Cancel
    // was called.
    // Hands all Count bytes over, waiting for room as needed.
    void Put(const uint8_t* Bytes, std::size_t Count);
    // Has the caller fetch input into Buffer; returns what the fetch gave.
    int64_t AskInput(uint8_t* Buffer, std::size_t Capacity);
    // No more output: Status is TQZ_OK or the code the decoding ended with.
    void Finish(int Status);

    // The caller's side.
    // Up to Capacity bytes into Buffer: how many, or once the output is all
    // taken, the status it finished with (0 at a good end). Serves the
    // decoder's requests for input through Fetch meanwhile.
    int64_t Take(uint8_t* Buffer, std::size_t Capacity, const TInputFetch& Fetch);
    // Makes the decoding thread's waits and calls throw TDecodingCancelled.
    void Cancel();

private:
    std::mutex mutex_;
    std::condition_variable decoderWakes_;
    std::condition_variable callerWakes_;
    std::vector<uint8_t> ring_;
    std::size_t head_ = 0;  // the oldest byte held
    std::size_t held_ = 0;
    bool decoderWaits_ = false;
    bool callerWaits_ = false;
    std::size_t callerWants_ = 1;  // what the waiting caller needs held before it is woken
    bool finished_ = false;
    int status_ = 0;
    bool cancelled_ = false;
    // A request for input: its buffer, and the answer once fetched.
    uint8_t* askBuffer_ = nullptr;
    std::size_t askCapacity_ = 0;
    bool asked_ = false;
    bool answered_ = false;
    int64_t answer_ = 0;
};

}  // namespace tqzip_api
