#include "decode_entry.h"

#include "file.h"
#include "stored_copy.h"

namespace tqzip {

namespace {

// Releases the entry's window however the decoding ends.
class WindowRelease {
public:
    explicit WindowRelease(TEntrySink& sink) : sink_(sink) {}
    ~WindowRelease() { ReleaseWindow(sink_); }
    WindowRelease(const WindowRelease&) = delete;
    WindowRelease& operator=(const WindowRelease&) = delete;

private:
    TEntrySink& sink_;
};

bool IsReduced(uint16_t m) { return m >= method::ReducedFirst && m <= method::ReducedLast; }

TMessage NoMemoryMessage(uint16_t m) {
    if (m == method::Shrunk) return {TMessageId::ShrinkNoMemory};
    if (IsReduced(m)) return {TMessageId::ReduceNoMemory};
    return {TMessageId::ImplodeNoMemory};
}

}  // namespace

TDecoderReadiness PrepareDecoder(const TLocalHeader& Header, TEntrySink& Sink, TDecoderTables& Tables) {
    const uint16_t m = Header.Method;
    bool obtained = true;
    if (m == method::Stored) {
        Tables.emplace<std::monostate>();
    } else if (m == method::Shrunk) {
        obtained = AllocShrinkTables(Tables.emplace<TShrinkTables>());
    } else if (IsReduced(m)) {
        obtained = AllocReduceTables(Sink, Tables.emplace<TReduceTables>());
    } else if (m == method::Imploded) {
        obtained = AllocExplodeTables(Sink, Tables.emplace<TExplodeTables>(), Header.Flags);
    } else {
        return TDecoderReadiness::UnknownMethod;
    }
    return obtained ? TDecoderReadiness::Ready : TDecoderReadiness::NoMemory;
}

void DecodeEntry(TEntrySource& Source, TEntrySink& Sink, const TLocalHeader& Header, const TEntryNames& Names,
                 const TReporter& Report) {
    const WindowRelease release(Sink);
    TDecoderTables tables;
    const TDecoderReadiness readiness = PrepareDecoder(Header, Sink, tables);
    if (readiness == TDecoderReadiness::Ready) {
        if (auto* shrink = std::get_if<TShrinkTables>(&tables)) Unshrink(Source, Sink, *shrink, Report);
        else if (auto* reduce = std::get_if<TReduceTables>(&tables)) Unreduce(Source, Sink, *reduce, Header, Report);
        else if (auto* implode = std::get_if<TExplodeTables>(&tables)) Explode(Source, Sink, *implode, Header, Report);
        else CopyStored(Source, Sink);
    } else {
        // The entry is given up before anything is decoded: its data are
        // skipped and the register set so that no CRC message follows.
        Report(readiness == TDecoderReadiness::UnknownMethod
                   ? TMessage{TMessageId::UnknownMethod, Names.ArchiveName, Names.EntryName}
                   : NoMemoryMessage(Header.Method));
        if (SkipArchiveBytes(*Source.Input, Header.CompressedSize)) CheckIO(Report);
        SettleCrc(Sink);
        Sink.RunningCrc = ~Header.Crc32;
    }
    SettleCrc(Sink);
    const uint32_t computed = ~Sink.RunningCrc;
    if (computed != Header.Crc32)
        Report({TMessageId::CrcMismatch, Names.OutputPath, {}, Header.Crc32, computed});
}

bool CheckIO(const TReporter& Report) {
    const uint16_t code = platform::IOResult();
    switch (code) {
        case 0: return true;
        case platform::io::FileNotFound: Report({TMessageId::FileNotFound}); break;
        case platform::io::PathNotFound: Report({TMessageId::PathNotFound}); break;
        case platform::io::AccessDenied: Report({TMessageId::AccessDenied}); break;
        case platform::io::DiskFull: Report({TMessageId::DiskFull}); break;
        default: Report({TMessageId::IoError, {}, {}, code}); break;
    }
    return false;
}

}  // namespace tqzip
