// Entries decoded on several threads while the walk goes on
// (TExtractOptions::Workers), reported as one thread reports them.
//
// The walk's thread reads each entry's header, settles it and opens its
// output, in the central directory's order, as on one thread. An entry of
// known size whose place hands its output over is then given to a worker,
// which decodes it from its own input, with its own buffers and the
// decoder's own tables, checks its CRC-32 and closes the output. Everything
// a walk reports is held, entry by entry, in the order of the entries, and
// passed on by the walk's thread once the entries before it are passed on:
// the caller's reporter and entry handlers see the messages and the entries
// of a run on one thread, in the same order. The walk waits for a free
// worker before it prepares the next decoder, so that at most Workers
// entries are being decoded at a time, and for the first entry still held
// when too many are held.
//
// A large entry that the entries after it cannot keep another core busy
// beside (WritesBehind) is decoded on its worker's thread and written, with
// its CRC-32, on a thread of its own (write_behind.h).
//
// An entry whose output may ask a question, and one whose path an entry
// still being decoded has, waits for every entry before it to be done and
// passed on; its own messages then go to the caller at once, and it is
// decoded on the walk's thread.
//
// A failure that ends the run (a full disk, an unreadable archive) is
// raised on the walk's thread when its entry's turn comes, after the
// messages of the entries before it and its own. The workers then stop,
// and the outputs of the entries after it, which a run on one thread would
// not have reached, are removed. A cancelled run (TExtractOptions::Cancel)
// ends so too, in the first entry it cut short, whose output is removed.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "unzip/decode/decode_entry.h"
#include "unzip/walk/job.h"
#include "unzip/zip/central_directory.h"

namespace tqzip {

class TEntryPipeline {
public:
    // Takes over the job's reporter, entry handlers and progress handler
    // until it goes; a worker is started when an entry finds none idle, up
    // to the job's Workers. Directory gives the total of
    // the compressed sizes, by which progress is measured.
    TEntryPipeline(TUnzipJob& Job, const TCentralDirectory& Directory);
    // Stops the workers; the outputs of entries not passed on are removed.
    ~TEntryPipeline();
    TEntryPipeline(const TEntryPipeline&) = delete;
    TEntryPipeline& operator=(const TEntryPipeline&) = delete;

    // Runs Walk, then waits for every entry and passes everything on; a
    // failure of the walk's thread comes after what came before it.
    void Run(const std::function<void()>& Walk);

    // Waits until a worker is free, passing on what is done meanwhile.
    void WaitForRoom();
    // Before the output at Path is opened: waits for every entry before it
    // when the place may ask about it or an entry being decoded has it.
    void BeforeOpening(const std::string& Path);
    // Whether the entry read last may go to a worker.
    bool TakesEntry() const;
    // Hands the entry read last, its decoder ready and its output open, to
    // a worker.
    void Dispatch(std::unique_ptr<TEntryDecoder> Decoder, std::unique_ptr<TTakenOutput> Output);

private:
    // What an entry handler is told of an entry, kept past the walk's move
    // to the next.
    struct TNotedEntry {
        TLocalHeader Header;
        std::string Name;
        bool Selected;
        bool Folder;
        const TCentralRecord* Central;
    };
    struct TEvent {
        enum class TKind { Message, Started } Kind;
        TMessage Message;
    };
    // What the walk reported of one entry: from the first message after
    // the entry before it to its end.
    struct TSlot {
        std::vector<TEvent> Events;
        std::size_t Passed = 0;        // events passed on already
        std::optional<TNotedEntry> Entry;  // set once the entry is started
        bool WalkDone = false;         // the walk's thread is through with it
        bool Ended = false;            // the entry's end was noted (EntryDone)
        bool Decoding = false;         // a worker has it
        bool Live = false;             // its events go to the caller as they come
        std::string Path;              // its output's path, while a worker has it
        std::unique_ptr<TTakenOutput> Output;  // its output, when a worker has had it
        std::exception_ptr Failure;    // what ended the run while a worker had it
    };
    struct TTask {
        TSlot* Slot;
        std::unique_ptr<TEntryDecoder> Decoder;
        TLocalRecord Record;
        TEntryNames Names;
        int64_t DataStart;
        bool WriteBehind;  // written by a thread of its own (write_behind.h)
    };

    void Capture(TEvent Event);
    void Started(const TWalkedEntry& Entry);
    void Done(const TWalkedEntry& Entry);
    // Opens the slot of the next entry, waiting first for the oldest when
    // too many are held.
    void OpenSlot();
    // Passes on the slots at the front that are complete; a failure among
    // them is raised.
    void PassReady();
    // Waits for every worker to be idle, passes on everything before the
    // current slot and what the current one holds, and makes it live.
    void CatchUp();
    void PassOn(TSlot& Slot, bool Whole);
    bool Complete(const TSlot& Slot) const { return Slot.WalkDone && !Slot.Decoding; }
    // Waits for every entry, then passes everything on.
    void Finish();
    void Work();
    void Decode(TUnzipJob& Worker, TTask& Task);

    TUnzipJob& job_;
    // The caller's handlers, given back when the pipeline goes.
    TReporter report_;
    TEntryHandler started_;
    TEntryHandler done_;
    TProgressHandler progress_;
    uint64_t totalCompressed_ = 0;
    uint64_t passedCompressed_ = 0;
    const TCentralRecord* records_;           // the directory's
    std::vector<uint64_t> compressedAfter_;  // per record, the compressed sizes of those after it

    unsigned workers_;
    std::deque<std::unique_ptr<TSlot>> slots_;  // the back one is the walk's current entry
    bool finished_ = false;                     // everything passed on: events go to the caller at once
    bool stopped_ = false;                      // a failure was raised: nothing more is passed on

    std::mutex mutex_;                 // guards the slots' events and flags, the tasks and the counts
    std::condition_variable taskReady_;
    std::condition_variable taskDone_;
    std::deque<TTask> tasks_;
    unsigned busy_ = 0;                // entries given to workers and not done
    bool closing_ = false;
    std::atomic<bool> cancelled_{false};
    std::vector<std::thread> threads_;
};

}  // namespace tqzip
