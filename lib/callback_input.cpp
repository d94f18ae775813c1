/*
 * Feeds a decoder from a callback while counting down the bytes it may still ask for. Refill fills
 * the object's own buffer and ReadPast the caller's memory; both go through Ask, which alone
 * lowers the count and marks the end. SetAsk has to come before either.
 */
#include "lib/callback_input.h"

#include <algorithm>

#include "unzip/zip/format.h"

namespace tqzip_api {

TCallbackInput::TCallbackInput(int64_t Limit) : buffer_(tqzip::InBufferSize), left_(Limit) {}

int32_t TCallbackInput::Ask(uint8_t* destination, int32_t count) {
    // With a count of 4096 and 10 bytes left, 10 are asked for; with 0 left, the data end without
    // a call.
    const int32_t wanted = static_cast<int32_t>(std::min<int64_t>(count, left_));
    if (EndOfArchive || wanted <= 0) {
        EndOfArchive = true;
        return 0;
    }
    const int64_t got = ask_(destination, static_cast<std::size_t>(wanted));
    if (got < 0 || got > wanted) {
        failed_ = true;
        EndOfArchive = true;
        return 0;
    }
    if (got == 0) EndOfArchive = true;
    left_ -= got;
    return static_cast<int32_t>(got);
}

void TCallbackInput::Refill() {
    const int32_t got = Ask(buffer_.data(), static_cast<int32_t>(buffer_.size()));
    Next = buffer_.data();
    End = Next + got;
}

int32_t TCallbackInput::ReadPast(uint8_t* Destination, int32_t Count) {
    int32_t total = 0;
    while (total < Count && !EndOfArchive) total += Ask(Destination + total, Count - total);
    return total;
}

}  // namespace tqzip_api
