#include "unzip/walk/write_behind.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/error.h"
#include "unzip/decode/crc32.h"

namespace tqzip {

namespace {

// The buffers between the decoder and the writer: a few writes of the size
// the stored copy reads in, so that the writer's calls are few and the
// decoder runs on while some are written.
constexpr int32_t BufferSize = 256 * 1024;
constexpr std::size_t BufferCount = 4;

// Below this, the writer's thread would cost about as much as it saves.
constexpr int64_t WriteBehindFrom = 1 << 20;

}  // namespace

bool WritesBehind(const TLocalHeader& Header, uint64_t CompressedAfter) {
    return Header.UncompressedSize >= WriteBehindFrom && Header.CompressedSize > 0 &&
           CompressedAfter < static_cast<uint64_t>(Header.CompressedSize);
}

TWriteBehind::TWriteBehind(TOutputTarget& Inner) : inner_(Inner), buffers_(BufferCount) {
    for (TBuffer& b : buffers_) {
        b.Bytes = platform::AllocArray<uint8_t>(BufferSize);
        free_.push_back(&b);
    }
    thread_ = std::thread([this] { Run(); });
}

TWriteBehind::~TWriteBehind() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void TWriteBehind::Write(const uint8_t* bytes, int32_t count) {
    while (count > 0) {
        if (!filling_) {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return !free_.empty() || failure_; });
            if (failure_) std::rethrow_exception(failure_);
            filling_ = free_.back();
            free_.pop_back();
        }
        const int32_t run = std::min(count, BufferSize - filling_->Count);
        std::memcpy(filling_->Bytes.get() + filling_->Count, bytes, static_cast<std::size_t>(run));
        filling_->Count += run;
        bytes += run;
        count -= run;
        if (filling_->Count == BufferSize) {
            const std::lock_guard<std::mutex> lock(mutex_);
            HandOver();
        }
    }
}

void TWriteBehind::HandOver() {
    if (failure_) std::rethrow_exception(failure_);
    full_.push_back(filling_);
    filling_ = nullptr;
    changed_.notify_all();
}

void TWriteBehind::Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (filling_ && filling_->Count > 0) HandOver();
    changed_.wait(lock, [this] { return failure_ || (full_.empty() && !writing_); });
    if (failure_) std::rethrow_exception(failure_);
}

uint32_t TWriteBehind::FinishCrc() {
    Drain();
    return crc_;
}

void TWriteBehind::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || (!full_.empty() && !failure_); });
        if (stopping_) return;
        TBuffer* b = full_.front();
        full_.pop_front();
        writing_ = true;
        lock.unlock();
        std::exception_ptr failure;
        try {
            crc_ = CrcUpdateBlock(crc_, b->Bytes.get(), static_cast<std::size_t>(b->Count));
            inner_.Write(b->Bytes.get(), b->Count);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        writing_ = false;
        b->Count = 0;
        free_.push_back(b);
        if (failure) failure_ = failure;
        changed_.notify_all();
    }
}

void DecodeWritingBehind(TUnzipJob& Job, TEntryDecoder& Decoder, TOutputTarget& Target) {
    std::optional<TWriteBehind> behind;
    try {
        behind.emplace(Target);
    } catch (const platform::EOutOfMemory&) {
    } catch (const std::system_error&) {
    }
    if (!behind) {
        DecodeOpenedEntry(Job, Decoder, Target);
        return;
    }
    const TReporter report = Job.Report;
    Job.Report = [&](const TMessage& m) {
        behind->Drain();
        report(m);
    };
    try {
        DecodeOpenedEntry(Job, Decoder, *behind);
    } catch (...) {
        Job.Report = report;
        // The bytes given before the failure are written first; a write
        // that fails among them is raised in its place.
        behind->Drain();
        throw;
    }
    Job.Report = report;
    // Written whole even where a target between took the CRC itself.
    behind->Drain();
}

}  // namespace tqzip
