/*
 * Passes bytes and requests between the decoder's stack and the caller's, which take turns and
 * never run at once, so plain flags do without a lock. The fiber's side sets offered_, asked_ or
 * finished_ and yields or returns; Take looks at those flags, serves what it finds, and resumes
 * the fiber when there is nothing to give.
 */
#include "lib/hand_off.h"

#include <algorithm>
#include <cstring>

#include "lib/include/tqzip/tqzip.h"

namespace tqzip_api {

THandOff::THandOff(TFiber& Fiber) : fiber_(Fiber) { gathered_.reserve(HandOffSize); }

void THandOff::HandOver() {
    // An empty buffer is not offered: after exactly 128 KiB of output Finish finds nothing
    // gathered, and offering it would make Take return 0, an end, before the status is known.
    offered_ = !gathered_.empty();
    taken_ = 0;
    while (offered_ && !cancelled_) fiber_.Yield();
    if (cancelled_) throw TDecodingCancelled{};
    gathered_.clear();
}

void THandOff::Put(const uint8_t* Bytes, std::size_t Count) {
    while (Count > 0) {
        const std::size_t run = std::min(Count, HandOffSize - gathered_.size());
        gathered_.insert(gathered_.end(), Bytes, Bytes + run);
        Bytes += run;
        Count -= run;
        if (gathered_.size() == HandOffSize) HandOver();
    }
}

int64_t THandOff::AskInput(uint8_t* Buffer, std::size_t Capacity) {
    askBuffer_ = Buffer;
    askCapacity_ = Capacity;
    asked_ = true;
    if (!cancelled_) fiber_.Yield();
    if (cancelled_) throw TDecodingCancelled{};
    return answer_;
}

void THandOff::Finish(int Status) {
    HandOver();
    finished_ = true;
    status_ = Status;
}

int64_t THandOff::Take(uint8_t* Buffer, std::size_t Capacity, const TInputFetch& Fetch) {
    for (;;) {
        if (offered_) {
            const std::size_t taken = std::min(Capacity, gathered_.size() - taken_);
            std::memcpy(Buffer, gathered_.data() + taken_, taken);
            taken_ += taken;
            offered_ = taken_ < gathered_.size();
            return static_cast<int64_t>(taken);
        }
        if (asked_) {
            asked_ = false;
            answer_ = Fetch ? Fetch(askBuffer_, askCapacity_) : -1;
        } else if (finished_) {
            return status_;
        } else if (fiber_.Done()) {
            return TQZ_ERR_IO;
        }
        fiber_.Resume();
    }
}

void THandOff::Cancel() {
    cancelled_ = true;
    // The resumed fiber sees cancelled_ and throws, so its stack's destructors run.
    if (fiber_.Started() && !fiber_.Done()) fiber_.Resume();
}

}  // namespace tqzip_api
