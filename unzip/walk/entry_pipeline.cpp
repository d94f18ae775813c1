/*
 * Lets one thread walk an archive while others decode its entries, and replays their reports in
 * entry order. The pipeline stands in for the job's reporter and its start and end handlers, so
 * what the walk reports lands in the slot at the back of a queue. Dispatch ties a task to that
 * slot, a worker adds messages and any failure to it, and PassReady takes complete slots off the
 * front and calls the caller's handlers. WaitForRoom must come before each Dispatch, which sets no
 * limit itself. One mutex guards what both sides touch, and the caller's handlers run outside it.
 */
#include "unzip/walk/entry_pipeline.h"

#include <algorithm>
#include <utility>

#include "platform/memory.h"
#include "unzip/messages/io_messages.h"
#include "unzip/walk/cancellation.h"
#include "unzip/walk/write_behind.h"

namespace tqzip {

namespace {

// How many entries the walk may be ahead of the first one not yet passed on.
constexpr std::size_t MostHeld = 4096;

// Raised in a worker by a write once the run has ended; the entry it ends
// is never passed on.
struct TRunStopped {};

// A worker's output target, which stops writing once the run has ended.
class TStoppableTarget final : public TOutputTarget {
public:
    TStoppableTarget(TOutputTarget& Inner, const std::atomic<bool>& Stop) : inner_(Inner), stop_(Stop) {}
    void Write(const uint8_t* bytes, int32_t count) override {
        // Tested before each write, so an entry in the middle of decoding ends at its next buffer
        // instead of running to its end.
        if (stop_) throw TRunStopped();
        inner_.Write(bytes, count);
    }

private:
    TOutputTarget& inner_;
    const std::atomic<bool>& stop_;
};

}  // namespace

TEntryPipeline::TEntryPipeline(TUnzipJob& Job, const TCentralDirectory& Directory)
    : job_(Job), records_(Directory.Records.data()), workers_(Job.Options.Workers) {
    report_ = std::exchange(job_.Report, [this](const TMessage& m) { Capture({TEvent::TKind::Message, m}); });
    started_ = std::exchange(job_.Options.EntryStarted, [this](const TWalkedEntry& e) { Started(e); });
    done_ = std::exchange(job_.Options.EntryDone, [this](const TWalkedEntry& e) { Done(e); });
    progress_ = std::exchange(job_.Progress, nullptr);
    compressedAfter_.resize(Directory.Records.size());
    // Going from the last record to the first, the total before each addition is the sum of the
    // sizes after record k: sizes 10, 20 and 30 give 50, 30 and 0, and a total of 60.
    for (std::size_t k = Directory.Records.size(); k-- > 0;) {
        compressedAfter_[k] = totalCompressed_;
        totalCompressed_ += Directory.Records[k].CompressedSize;
    }
    slots_.push_back(std::make_unique<TSlot>());
    job_.Pipeline = this;
}

TEntryPipeline::~TEntryPipeline() {
    {
        // Set under the mutex, so that a worker between testing its wait condition and falling
        // asleep cannot miss the notification.
        const std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    cancelled_ = true;
    taskReady_.notify_all();
    // Workers write to slots and outputs until they are joined, so the join comes before the
    // outputs are discarded.
    for (std::thread& t : threads_) t.join();
    for (const std::unique_ptr<TSlot>& s : slots_)
        if (s->Output) s->Output->Discard();
    platform::IOResult();
    job_.Report = std::move(report_);
    job_.Options.EntryStarted = std::move(started_);
    job_.Options.EntryDone = std::move(done_);
    job_.Progress = std::move(progress_);
    job_.Pipeline = nullptr;
}

void TEntryPipeline::Run(const std::function<void()>& Walk) {
    try {
        Walk();
    } catch (...) {
        // What came before the failure is passed on first; a failure
        // among it comes first.
        if (!stopped_) Finish();
        throw;
    }
    Finish();
}

void TEntryPipeline::Finish() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        taskDone_.wait(lock, [this] { return busy_ == 0; });
        // The last slot may hold messages that came after the last entry. Marking it lets
        // PassReady take it; Ended is left alone, so no entry's end is made up for it.
        slots_.back()->WalkDone = true;
    }
    PassReady();
    finished_ = true;
}

void TEntryPipeline::Capture(TEvent Event) {
    TSlot& s = *slots_.back();
    // Live and finished_ are used by the walk's thread alone and need no lock.
    if (finished_ || s.Live) {
        if (report_) report_(Event.Message);
        return;
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    s.Events.push_back(std::move(Event));
}

void TEntryPipeline::Started(const TWalkedEntry& Entry) {
    TSlot& s = *slots_.back();
    const std::lock_guard<std::mutex> lock(mutex_);
    // Entry holds references to the walk's current entry, so its parts are copied. Central stays a
    // pointer: the directory must outlive the slot.
    s.Entry = TNotedEntry{Entry.Header, Entry.Name, Entry.Selected, Entry.Folder, Entry.Central};
    s.Events.push_back({TEvent::TKind::Started, {}});
}

void TEntryPipeline::Done(const TWalkedEntry&) {
    TSlot& s = *slots_.back();
    // CatchUp has emptied the queue before a live slot, so its end can be reported at once.
    if (s.Live) {
        s.WalkDone = s.Ended = true;
        PassOn(s, true);
        slots_.pop_back();
    } else {
        const std::lock_guard<std::mutex> lock(mutex_);
        s.WalkDone = s.Ended = true;
    }
    OpenSlot();
    PassReady();
}

void TEntryPipeline::OpenSlot() {
    while (slots_.size() >= MostHeld) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            taskDone_.wait(lock, [this] { return Complete(*slots_.front()); });
        }
        PassReady();
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    slots_.push_back(std::make_unique<TSlot>());
}

void TEntryPipeline::PassReady() {
    for (;;) {
        // The slot is taken out under the lock but passed on without it, so workers can go on
        // meanwhile. If PassOn throws, the slot is no longer in slots_, and the destructor does
        // not discard its output.
        std::unique_ptr<TSlot> front;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (slots_.empty() || !Complete(*slots_.front())) return;
            front = std::move(slots_.front());
            slots_.pop_front();
        }
        PassOn(*front, true);
        // A new current slot when the walk has ended and passed it.
        if (slots_.empty()) slots_.push_back(std::make_unique<TSlot>());
    }
}

void TEntryPipeline::PassOn(TSlot& Slot, bool Whole) {
    const auto walked = [&Slot] {
        const TNotedEntry& e = *Slot.Entry;
        return TWalkedEntry{e.Header, e.Name, e.Selected, e.Folder, e.Central};
    };
    // Passed is kept in the slot, so events that CatchUp passed on early are not repeated when the
    // whole slot follows.
    for (; Slot.Passed < Slot.Events.size(); ++Slot.Passed) {
        const TEvent& event = Slot.Events[Slot.Passed];
        if (event.Kind == TEvent::TKind::Started) {
            if (started_) started_(walked());
        } else if (report_) {
            report_(event.Message);
        }
    }
    if (!Whole) return;
    if (Slot.Failure) {
        // The entry's output stays as far as it was written, as on one
        // thread, unless the run was cancelled; the workers stop, and what
        // comes after it goes.
        stopped_ = true;
        cancelled_ = true;
        try {
            std::rethrow_exception(Slot.Failure);
        } catch (const ERunCancelled&) {
            const bool removed = Slot.Output->Discard();
            if (report_) report_({TMessageId::Interrupted, Slot.Path, {}, removed ? 1u : 0u});
            throw;
        }
    }
    if (!Slot.Ended) return;
    if (done_) done_(walked());
    if (Slot.Entry->Central) passedCompressed_ += Slot.Entry->Central->CompressedSize;
    // 250 of 1000 compressed bytes give 25. The test for a total of zero keeps the division
    // defined.
    if (progress_ && totalCompressed_ > 0)
        progress_(static_cast<int16_t>(std::min<uint64_t>(100, passedCompressed_ * 100 / totalCompressed_)));
}

void TEntryPipeline::CatchUp() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        taskDone_.wait(lock, [this] { return busy_ == 0; });
    }
    PassReady();
    TSlot& current = *slots_.back();
    // No worker is busy now, so the events can be read without the mutex.
    PassOn(current, false);
    current.Live = true;
}

void TEntryPipeline::WaitForRoom() {
    PassReady();
    std::unique_lock<std::mutex> lock(mutex_);
    while (busy_ >= workers_) {
        taskDone_.wait(lock);
        // PassReady locks the mutex itself, so it must be released first; busy_ is then tested
        // afresh.
        lock.unlock();
        PassReady();
        lock.lock();
    }
}

void TEntryPipeline::BeforeOpening(const std::string& Path) {
    bool clash = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const std::unique_ptr<TSlot>& s : slots_) clash = clash || (s->Decoding && s->Path == Path);
    }
    if (clash || job_.Place->OpensInOrder(Path)) CatchUp();
}

// A worker's messages go into the slot's events, which a live slot no longer holds back, so a live
// entry stays on the walk's thread.
bool TEntryPipeline::TakesEntry() const { return !slots_.back()->Live; }

void TEntryPipeline::Dispatch(std::unique_ptr<TEntryDecoder> Decoder, std::unique_ptr<TTakenOutput> Output) {
    TSlot& s = *slots_.back();
    // The input stands at the entry's data: after the bytes read from the
    // file, less those still held in the buffer.
    const int64_t dataStart = job_.Input.Data->Position() - (job_.Input.End - job_.Input.Next);
    // Central must point into the directory's Records, since the pointer difference serves as the
    // record's index.
    const bool behind = WritesBehind(job_.Entry.Record.Header, compressedAfter_[job_.Entry.Central - records_]);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A worker is started only when none is idle: an archive of few
        // entries starts no more threads than it has entries.
        if (busy_ >= threads_.size()) threads_.emplace_back([this] { Work(); });
        // Set at handover, not when a worker begins, so a queued entry also counts as decoding and
        // as busy.
        s.Decoding = true;
        s.Path = job_.Entry.Output.Path;
        s.Output = std::move(Output);
        ++busy_;
        // The plain pointer holds because each slot is its own heap object, and Complete keeps it
        // in the queue while Decoding is set.
        tasks_.push_back({&s, std::move(Decoder), job_.Entry.Record, job_.Entry.Output.Names, dataStart, behind});
    }
    taskReady_.notify_one();
}

void TEntryPipeline::Work() {
    TUnzipJob worker;
    worker.ArchiveName = job_.ArchiveName;
    worker.Options.LaterMethods = job_.Options.LaterMethods;
    worker.Options.Cancel = job_.Options.Cancel;
    for (;;) {
        std::optional<TTask> task;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            taskReady_.wait(lock, [this] { return closing_ || !tasks_.empty(); });
            // An empty queue here means closing_ is set; tasks still queued are taken first.
            if (tasks_.empty()) return;
            task.emplace(std::move(tasks_.front()));
            tasks_.pop_front();
        }
        std::exception_ptr failure;
        try {
            if (!cancelled_) Decode(worker, *task);
        } catch (...) {
            // An exception leaving the thread's function would end the process, so it is kept for
            // PassOn to rethrow on the walk's thread.
            failure = std::current_exception();
        }
        TSlot& slot = *task->Slot;
        task.reset();  // the decoder's tables go before the next entry's come
        {
            // Failure is stored under the same lock that clears Decoding, so a slot seen as
            // complete has its failure in place. After this block the walk's thread may free the
            // slot.
            const std::lock_guard<std::mutex> lock(mutex_);
            slot.Failure = failure;
            slot.Decoding = false;
            --busy_;
        }
        taskDone_.notify_all();
    }
}

void TEntryPipeline::Decode(TUnzipJob& Worker, TTask& Task) {
    TSlot& slot = *Task.Slot;
    Worker.Report = [this, &slot](const TMessage& m) {
        const std::lock_guard<std::mutex> lock(mutex_);
        slot.Events.push_back({TEvent::TKind::Message, m});
    };
    // The file is set after both buffers, so its presence means that they exist too.
    bool ready = Worker.ArchiveFile.has_value();
    if (!ready) {
        // The worker's own input and buffers, for the rest of the run.
        Worker.Input.InBuffer = platform::AllocArray<uint8_t>(InBufferSize);
        Worker.Output.OutBuffer = platform::AllocArray<uint8_t>(OutBufferSize);
        Worker.ArchiveFile.emplace(job_.ArchiveFile->Name());
        Worker.Input.Data = &*Worker.ArchiveFile;
        Worker.Input.Data->Open();
        ready = CheckIO(Worker.Report);
        // Left empty, so the worker's next task tries to open the archive again.
        if (!ready) Worker.ArchiveFile.reset();
    }
    TStoppableTarget target(slot.Output->Target(), cancelled_);
    if (ready) {
        SeekArchive(Worker.Input, Task.DataStart);
        Worker.Entry.Record = Task.Record;
        Worker.Entry.Output.Names = Task.Names;
        if (Task.WriteBehind) DecodeWritingBehind(Worker, *Task.Decoder, target);
        else DecodeOpenedEntry(Worker, *Task.Decoder, target);
    }
    // Also reached when the archive did not open. Decoding is still set here, so BeforeOpening
    // sees the path as taken until the close is done.
    slot.Output->Close(Worker.Report);
}

}  // namespace tqzip
