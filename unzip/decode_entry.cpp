#include "decode_entry.h"

#include "file.h"
#include "stored_copy.h"

namespace tqzip {

namespace {

bool IsReduced(uint16_t m) { return m >= method::ReducedFirst && m <= method::ReducedLast; }

// Obtains the tables that the method needs; false when memory ran out.
TDecoderReadiness Prepare(const TLocalHeader& header, TEntrySink& sink, TDecoderTables& tables) {
    const uint16_t m = header.Method;
    bool obtained = true;
    if (m == method::Stored) {
        tables.emplace<std::monostate>();
    } else if (m == method::Shrunk) {
        obtained = AllocShrinkTables(tables.emplace<TShrinkTables>());
    } else if (IsReduced(m)) {
        obtained = AllocReduceTables(sink, tables.emplace<TReduceTables>());
    } else if (m == method::Imploded) {
        obtained = AllocExplodeTables(sink, tables.emplace<TExplodeTables>(), header.Flags);
    } else {
        return TDecoderReadiness::UnknownMethod;
    }
    return obtained ? TDecoderReadiness::Ready : TDecoderReadiness::NoMemory;
}

}  // namespace

TEntryDecoder::TEntryDecoder(const TLocalHeader& Header, TEntrySink& Sink)
    : header_(Header), sink_(Sink), readiness_(Prepare(Header, Sink, tables_)) {}

TEntryDecoder::~TEntryDecoder() { ReleaseWindow(sink_); }

TMessage TEntryDecoder::Refusal(const TEntryNames& Names) const {
    const uint16_t m = header_.Method;
    if (readiness_ == TDecoderReadiness::UnknownMethod) return {TMessageId::UnknownMethod, Names.ArchiveName, Names.EntryName};
    if (m == method::Shrunk) return {TMessageId::ShrinkNoMemory};
    if (IsReduced(m)) return {TMessageId::ReduceNoMemory};
    return {TMessageId::ImplodeNoMemory};
}

void TEntryDecoder::Decode(TEntrySource& Source, TEntrySink& Sink, const TEntryNames& Names, const TReporter& Report) {
    if (auto* shrink = std::get_if<TShrinkTables>(&tables_)) Unshrink(Source, Sink, *shrink, Report);
    else if (auto* reduce = std::get_if<TReduceTables>(&tables_)) Unreduce(Source, Sink, *reduce, header_, Report);
    else if (auto* implode = std::get_if<TExplodeTables>(&tables_)) Explode(Source, Sink, *implode, header_, Report);
    else CopyStored(Source, Sink);
    SettleCrc(Sink);
    const uint32_t computed = ~Sink.RunningCrc;
    if (computed != header_.Crc32) Report({TMessageId::CrcMismatch, Names.OutputPath, {}, header_.Crc32, computed});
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
