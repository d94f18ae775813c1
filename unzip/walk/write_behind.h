// One large entry on two threads: its decoder runs on the worker's thread
// and hands full buffers to a thread of its own that takes their CRC-32 and
// writes them (TEntryPipeline, for an entry that would otherwise leave a
// core idle). A bounded set of buffers goes between the two, so the
// decoder waits on the disk only when every buffer is waiting to be
// written.
//
// The outcome is that of one thread. The bytes reach the file in order; a
// write that fails is raised on the decoder's thread at its next hand-over,
// and no later byte is written. Before each of the entry's messages the
// bytes given before it are written, so that a write which fails first is
// raised in place of the message, as on one thread; and a failure of the
// decoder itself comes after the writes before it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/memory.h"
#include "unzip/decode/decode_entry.h"
#include "unzip/decode/output_target.h"
#include "unzip/walk/job.h"

namespace tqzip {

// Whether an entry of Header's sizes goes through a writer of its own: one
// of at least a mebibyte, the entries after which (CompressedAfter bytes of
// data) are too few to keep another core busy while it is decoded.
bool WritesBehind(const TLocalHeader& Header, uint64_t CompressedAfter);

// An output target whose bytes are written to Inner, and their CRC-32
// taken, on a thread of its own.
class TWriteBehind final : public TOutputTarget {
public:
    // Obtains the buffers and starts the writer; throws when either cannot
    // be had.
    explicit TWriteBehind(TOutputTarget& Inner);
    // Stops the writer; bytes not yet written stay unwritten.
    ~TWriteBehind() override;
    TWriteBehind(const TWriteBehind&) = delete;
    TWriteBehind& operator=(const TWriteBehind&) = delete;

    void Write(const uint8_t* bytes, int32_t count) override;
    bool TakesCrc() const override { return true; }
    uint32_t FinishCrc() override;
    // Waits until every byte given so far is written; a failed write is
    // raised.
    void Drain();

private:
    struct TBuffer {
        platform::HeapArray<uint8_t> Bytes;
        int32_t Count = 0;
    };
    // Gives the buffer being filled to the writer; with the lock held.
    void HandOver();
    void Run();

    TOutputTarget& inner_;
    std::vector<TBuffer> buffers_;
    TBuffer* filling_ = nullptr;    // the decoder's, outside the lock
    uint32_t crc_ = 0xFFFFFFFF;     // the writer's until it is drained

    std::mutex mutex_;              // guards what follows
    std::condition_variable changed_;
    std::deque<TBuffer*> full_;     // in the order of the bytes
    std::vector<TBuffer*> free_;
    bool writing_ = false;          // the writer holds a buffer
    bool stopping_ = false;
    std::exception_ptr failure_;    // the write that failed; nothing is written after it
    std::thread thread_;
};

// Decodes the entry standing at the job's input into Target as
// DecodeOpenedEntry does, with its writes and its CRC-32 on a thread of
// their own; where that thread or its buffers cannot be had, on this one.
void DecodeWritingBehind(TUnzipJob& Job, TEntryDecoder& Decoder, TOutputTarget& Target);

}  // namespace tqzip
