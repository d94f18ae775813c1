#include "unzip/decode/kernel_copy.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "unzip/decode/crc32.h"

namespace tqzip {

namespace {

// How much of the archive is mapped at a time.
constexpr int64_t MapSpan = 8 << 20;

// The archive's bytes [Position, Position + Count) mapped for reading;
// unmapped when it goes.
class TMappedSpan {
public:
    TMappedSpan(int fd, int64_t position, int64_t count) {
        const int64_t page = ::sysconf(_SC_PAGESIZE);
        const int64_t start = position - position % page;
        offset_ = static_cast<std::size_t>(position - start);
        length_ = static_cast<std::size_t>(count) + offset_;
        void* at = ::mmap(nullptr, length_, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(start));
        base_ = at == MAP_FAILED ? nullptr : static_cast<const uint8_t*>(at);
        if (base_) ::madvise(const_cast<uint8_t*>(base_), length_, MADV_SEQUENTIAL);
    }
    ~TMappedSpan() {
        if (base_) ::munmap(const_cast<uint8_t*>(base_), length_);
    }
    TMappedSpan(const TMappedSpan&) = delete;
    TMappedSpan& operator=(const TMappedSpan&) = delete;

    bool Mapped() const { return base_ != nullptr; }
    const uint8_t* Bytes() const { return base_ + offset_; }

private:
    const uint8_t* base_ = nullptr;
    std::size_t offset_ = 0;
    std::size_t length_ = 0;
};

// Whether copy_file_range's error means that the kernel does not copy
// between these two files, rather than that the copy failed.
bool KernelRefuses(int error) { return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// Copies Count mapped bytes, which stand at Position of the file In, to the
// file Out through the kernel; those it cannot copy are written through
// the target, which reports a failure as any write does. Kernel tells
// whether the kernel is still asked.
void CopySpan(int in, int64_t position, const uint8_t* bytes, int64_t count, TOutputTarget& target, bool& kernel) {
    const int out = target.Descriptor();
    int64_t done = 0;
    while (kernel && done < count) {
        loff_t from = static_cast<loff_t>(position + done);
        const ssize_t put = ::copy_file_range(in, &from, out, nullptr, static_cast<std::size_t>(count - done), 0);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // Refused, or failed: a failure is met again, and reported, by
            // the write.
            if (put < 0 && KernelRefuses(errno)) kernel = false;
            break;
        }
        done += put;
    }
    while (done < count) {
        const int32_t run = static_cast<int32_t>(std::min<int64_t>(count - done, 1 << 30));
        target.Write(bytes + done, run);
        done += run;
    }
}

}  // namespace

bool CopyStoredInKernel(TEntrySource& Source, TEntrySink& Sink) {
    if (!Sink.KernelCopy || Sink.Target->Descriptor() < 0) return false;
    int64_t position = 0;
    const int in = Source.Input->FileAfterBuffer(position);
    struct stat st;
    if (in < 0 || ::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const int64_t wanted = Source.CompressedLeft;
    const int64_t held = std::clamp<int64_t>(st.st_size - position, 0, wanted);
    bool kernel = true;
    int64_t done = 0;
    while (done < held) {
        const int64_t count = std::min(held - done, MapSpan);
        const TMappedSpan span(in, position + done, count);
        // A span that cannot be mapped is left to the copy through the
        // buffers: before anything is written, all of the entry.
        if (!span.Mapped()) {
            if (done == 0) return false;
            break;
        }
        if (done == 0) FlushOutput(Sink);
        Sink.Target->Checkpoint();
        Sink.RunningCrc = CrcUpdateBlock(Sink.RunningCrc, span.Bytes(), static_cast<std::size_t>(count));
        CopySpan(in, position + done, span.Bytes(), count, *Sink.Target, kernel);
        done += count;
    }
    Source.Input->SkipPast(done);
    // The archive ended before the entry did.
    if (done == held && held < wanted) Source.Input->EndOfArchive = true;
    Source.CompressedLeft -= done;
    Sink.BytesOut += done;
    return true;
}

}  // namespace tqzip
