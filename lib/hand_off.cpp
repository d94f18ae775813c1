#include "lib/hand_off.h"

#include <algorithm>
#include <cstring>

namespace tqzip_api {

THandOff::THandOff(std::size_t Capacity) : ring_(Capacity) {}

void THandOff::Put(const uint8_t* Bytes, std::size_t Count) {
    std::unique_lock lock(mutex_);
    while (Count > 0) {
        while (held_ == ring_.size() && !cancelled_) {
            decoderWaits_ = true;
            decoderWakes_.wait(lock);
            decoderWaits_ = false;
        }
        if (cancelled_) throw TDecodingCancelled{};
        const std::size_t tail = (head_ + held_) % ring_.size();
        const std::size_t run = std::min({Count, ring_.size() - held_, ring_.size() - tail});
        std::memcpy(ring_.data() + tail, Bytes, run);
        held_ += run;
        Bytes += run;
        Count -= run;
        // The caller is woken only when it waits, and then only once it can
        // take what it asked for, or as much as half the ring: a switch of
        // threads per piece of a few bytes would cost more than decoding.
        if (callerWaits_ && held_ >= callerWants_) callerWakes_.notify_one();
    }
}

int64_t THandOff::AskInput(uint8_t* Buffer, std::size_t Capacity) {
    std::unique_lock lock(mutex_);
    if (cancelled_) throw TDecodingCancelled{};
    askBuffer_ = Buffer;
    askCapacity_ = Capacity;
    asked_ = true;
    answered_ = false;
    if (callerWaits_) callerWakes_.notify_one();
    while (!answered_ && !cancelled_) {
        decoderWaits_ = true;
        decoderWakes_.wait(lock);
        decoderWaits_ = false;
    }
    if (cancelled_) throw TDecodingCancelled{};
    return answer_;
}

void THandOff::Finish(int Status) {
    std::lock_guard lock(mutex_);
    finished_ = true;
    status_ = Status;
    callerWakes_.notify_one();
}

int64_t THandOff::Take(uint8_t* Buffer, std::size_t Capacity, const TInputFetch& Fetch) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (held_ > 0) {
            std::size_t taken = 0;
            while (taken < Capacity && held_ > 0) {
                const std::size_t run = std::min({Capacity - taken, held_, ring_.size() - head_});
                std::memcpy(Buffer + taken, ring_.data() + head_, run);
                head_ = (head_ + run) % ring_.size();
                held_ -= run;
                taken += run;
            }
            // The decoder is woken once a quarter of the ring is free, not for
            // every byte that a caller reading in small pieces frees.
            if (decoderWaits_ && ring_.size() - held_ >= ring_.size() / 4) decoderWakes_.notify_one();
            return static_cast<int64_t>(taken);
        }
        if (asked_) {
            // The decoder waits for this answer and touches nothing of the
            // request meanwhile, so the fetch runs unlocked.
            asked_ = false;
            uint8_t* buffer = askBuffer_;
            const std::size_t capacity = askCapacity_;
            lock.unlock();
            const int64_t got = Fetch ? Fetch(buffer, capacity) : -1;
            lock.lock();
            answer_ = got;
            answered_ = true;
            decoderWakes_.notify_one();
            continue;
        }
        if (finished_) return status_;
        callerWants_ = std::min(Capacity, ring_.size() / 2);
        callerWaits_ = true;
        callerWakes_.wait(lock);
        callerWaits_ = false;
    }
}

void THandOff::Cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    decoderWakes_.notify_all();
}

}  // namespace tqzip_api
