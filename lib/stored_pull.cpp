/*
 * Copies an entry's bytes from the input to the caller, counting down the compressed size and
 * carrying the CRC over all that is taken. Read repeats Take until there is something to give,
 * then settles the final status once in end_, which later reads return unchanged.
 */
#include "lib/stored_pull.h"

#include <algorithm>
#include <cstring>

#include "lib/api_error.h"
#include "unzip/decode/crc32.h"
#include "unzip/zip/format.h"

namespace tqzip_api {

// A negative compressed size counts as 0, so the first Read goes straight to the end status.
TStoredPull::TStoredPull(tqzip::TByteRefill& Input, TPullSetup Setup)
    : TEntryReading(std::move(Setup)),
      input_(Input),
      left_(std::max<int64_t>(setup_.CompressedSize, 0)),
      capLeft_(setup_.OutputCap) {}

std::size_t TStoredPull::Take(uint8_t* buffer, std::size_t capacity) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<int64_t>(left_, static_cast<int64_t>(capacity)));
    std::size_t taken = 0;
    if (input_.Next == input_.End && !input_.EndOfArchive) {
        // A request of a buffer's size or more goes past the buffer.
        if (wanted >= static_cast<std::size_t>(tqzip::InBufferSize)) {
            taken = static_cast<std::size_t>(input_.ReadPast(buffer, static_cast<int32_t>(wanted)));
        } else {
            input_.Refill();
        }
    }
    if (taken == 0 && !input_.EndOfArchive) {
        // Only what is buffered is given: with 300 bytes left there and 1000 wanted, this read
        // returns 300.
        taken = std::min(wanted, static_cast<std::size_t>(input_.End - input_.Next));
        std::memcpy(buffer, input_.Next, taken);
        input_.Next += taken;
    }
    crc_ = tqzip::CrcUpdateBlock(crc_, buffer, taken);
    left_ -= static_cast<int64_t>(taken);
    return taken;
}

int64_t TStoredPull::Read(uint8_t* Buffer, std::size_t Capacity, const TInputFetch&) {
    if (end_ <= 0) return end_;
    started_ = true;
    try {
        while (left_ > 0) {
            const std::size_t taken = Take(Buffer, Capacity);
            if (taken == 0) {
                if (input_.EndOfArchive && input_.Next == input_.End) break;
                continue;
            }
            // Bytes past the output's cap still count in the CRC, which
            // then fails; they are not given.
            const std::size_t given = static_cast<std::size_t>(std::min<uint64_t>(taken, capLeft_));
            // With 150 bytes of data, a cap of 100 and reads of 60, the caller gets 60 and 40; the
            // last 30 are taken but not given, and the loop goes on to the end.
            capLeft_ -= given;
            if (given > 0) return static_cast<int64_t>(given);
        }
        end_ = left_ > 0 ? TQZ_ERR_TRUNCATED : TQZ_OK;
        if (const int failure = setup_.InputFailure ? setup_.InputFailure() : TQZ_OK; failure != TQZ_OK) end_ = failure;
        // The CRC is kept inverted while it runs, so an empty entry ends with 0.
        if (end_ == TQZ_OK) end_ = EndStatus(~crc_);
    } catch (...) {
        end_ = CodeOfCurrentException();
    }
    return end_;
}

}  // namespace tqzip_api
