/*
 * Picks a decoder by the entry's method, runs it and yields the CRC-32 of the output. The
 * constructor obtains the tables at once and keeps the outcome in readiness_; Refusal turns a
 * failed outcome into a message, and Decode is for a ready decoder only. Decode goes by the
 * alternative held in tables_ instead of looking at the method again, so Prepare's choice settles
 * which decoder runs. CheckCrc compares such a result with a stored one.
 */
#include "decode_entry.h"

#include "file.h"
#include "stored_copy.h"

namespace tqzip {

namespace {

bool IsReduced(uint16_t m) { return m >= method::ReducedFirst && m <= method::ReducedLast; }

// Obtains the tables that the method needs.
TDecoderReadiness Prepare(const TLocalHeader& header, TEntrySink& sink, TDecoderTables& tables,
                          const TExtractOptions& options) {
    const uint16_t m = header.Method;
    bool obtained = true;
    // Tested before the method, so an encrypted stored entry is refused as well; without
    // LaterMethods the flag is not looked at and the method alone decides.
    if (options.LaterMethods && (header.Flags & flag::Encrypted) != 0) {
        return TDecoderReadiness::Encrypted;
    } else if (m == method::Stored) {
        tables.emplace<std::monostate>();
    } else if (m == method::Shrunk) {
        obtained = AllocShrinkTables(tables.emplace<TShrinkTables>());
    } else if (IsReduced(m)) {
        obtained = AllocReduceTables(sink, tables.emplace<TReduceTables>());
    } else if (m == method::Imploded) {
        obtained = AllocExplodeTables(sink, tables.emplace<TExplodeTables>(), header.Flags);
    } else if (m == method::Deflated && options.LaterMethods) {
        obtained = tables.emplace<TInflateState>().Start();
    } else {
        return TDecoderReadiness::UnknownMethod;
    }
    return obtained ? TDecoderReadiness::Ready : TDecoderReadiness::NoMemory;
}

}  // namespace

// Prepare fills tables_ while readiness_ is being initialised, so tables_ has to be declared
// before readiness_.
TEntryDecoder::TEntryDecoder(const TLocalHeader& Header, TEntrySink& Sink, const TExtractOptions& Options)
    : header_(Header), sink_(Sink), options_(Options), readiness_(Prepare(Header, Sink, tables_, Options)) {}

TEntryDecoder::~TEntryDecoder() { ReleaseWindow(sink_); }

// Call it only when the decoder is not ready: past the first two tests NoMemory is taken for
// granted, and the method just selects the wording.
TMessage TEntryDecoder::Refusal(const TEntryNames& Names) const {
    const uint16_t m = header_.Method;
    if (readiness_ == TDecoderReadiness::Encrypted) return {TMessageId::Encrypted, Names.EntryName};
    if (readiness_ == TDecoderReadiness::UnknownMethod) {
        if (options_.LaterMethods) return {TMessageId::UnsupportedMethod, Names.EntryName, {}, m};
        return {TMessageId::UnknownMethod, Names.ArchiveName, Names.EntryName};
    }
    if (m == method::Shrunk) return {TMessageId::ShrinkNoMemory};
    if (IsReduced(m)) return {TMessageId::ReduceNoMemory};
    if (m == method::Deflated) return {TMessageId::DeflateNoMemory, Names.EntryName};
    return {TMessageId::ImplodeNoMemory};
}

uint32_t TEntryDecoder::Decode(TEntrySource& Source, TEntrySink& Sink, const TEntryNames& Names,
                               const TReporter& Report, int32_t OutputLimit) {
    if (auto* shrink = std::get_if<TShrinkTables>(&tables_)) {
        Unshrink(Source, Sink, *shrink, Report);
    } else if (auto* reduce = std::get_if<TReduceTables>(&tables_)) {
        Unreduce(Source, Sink, *reduce, header_, Report);
    } else if (auto* implode = std::get_if<TExplodeTables>(&tables_)) {
        Explode(Source, Sink, *implode, header_, Report);
    } else if (auto* inflate = std::get_if<TInflateState>(&tables_)) {
        const TInflateEnd end = Inflate(Source, Sink, *inflate, OutputLimit, Names.EntryName, Report);
        endedCleanly_ = end == TInflateEnd::StreamEnd;
        // Only a stop at the ceiling, 2147483647 bytes, is reported; a lower OutputLimit, say 500,
        // ends the decoding without a message here.
        if (end == TInflateEnd::Limit && OutputLimit == SizesAfterDataCeiling)
            Report({TMessageId::SizeCeiling, Names.EntryName, {}, static_cast<uint32_t>(OutputLimit)});
    } else {
        CopyStored(Source, Sink);
    }
    // RunningCrc is read only after SettleCrc, and the complement is CRC-32's final inversion: a
    // running value of 0xFFFFFFFF comes back as 0.
    SettleCrc(Sink);
    return ~Sink.RunningCrc;
}

void CheckCrc(const TEntryNames& Names, uint32_t Stored, uint32_t Computed, const TReporter& Report) {
    if (Computed != Stored) Report({TMessageId::CrcMismatch, Names.OutputPath, {}, Stored, Computed});
}

bool CheckIO(const TReporter& Report) {
    // Read once and kept, since reading resets the code; one without a message of its own is
    // reported by number.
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
