#include "unzip/decode/decode_entry.h"

#include "unzip/decode/stored_copy.h"

namespace tqzip {

namespace {

bool IsReduced(uint16_t m) { return m >= method::ReducedFirst && m <= method::ReducedLast; }

// Obtains the tables that the method needs.
TDecoderReadiness Prepare(const TLocalHeader& header, TEntrySink& sink, TDecoderTables& tables, bool laterMethods) {
    const uint16_t m = header.Method;
    bool obtained = true;
    if (laterMethods && (header.Flags & flag::Encrypted) != 0) {
        return TDecoderReadiness::Encrypted;
    } else if (m == method::Stored) {
        tables.emplace<std::monostate>();
    } else if (m == method::Shrunk) {
        obtained = AllocShrinkTables(tables.emplace<TShrinkTables>());
    } else if (IsReduced(m)) {
        obtained = AllocReduceTables(sink, tables.emplace<TReduceTables>());
    } else if (m == method::Imploded) {
        obtained = AllocExplodeTables(sink, tables.emplace<TExplodeTables>(), header.Flags);
    } else if (m == method::Deflated && laterMethods) {
        obtained = tables.emplace<TInflateState>().Start();
    } else {
        return TDecoderReadiness::UnknownMethod;
    }
    return obtained ? TDecoderReadiness::Ready : TDecoderReadiness::NoMemory;
}

}  // namespace

TEntryDecoder::TEntryDecoder(const TLocalHeader& Header, TEntrySink& Sink, bool LaterMethods)
    : header_(Header), sink_(Sink), laterMethods_(LaterMethods),
      readiness_(Prepare(Header, Sink, tables_, LaterMethods)) {}

TEntryDecoder::~TEntryDecoder() { ReleaseWindow(sink_); }

TMessage TEntryDecoder::Refusal(const TEntryNames& Names) const {
    const uint16_t m = header_.Method;
    if (readiness_ == TDecoderReadiness::Encrypted) return {TMessageId::Encrypted, Names.EntryName};
    if (readiness_ == TDecoderReadiness::UnknownMethod) {
        if (laterMethods_) return {TMessageId::UnsupportedMethod, Names.EntryName, {}, m};
        return {TMessageId::UnknownMethod, Names.ArchiveName, Names.EntryName};
    }
    if (m == method::Shrunk) return {TMessageId::ShrinkNoMemory};
    if (IsReduced(m)) return {TMessageId::ReduceNoMemory};
    if (m == method::Deflated) return {TMessageId::DeflateNoMemory, Names.EntryName};
    return {TMessageId::ImplodeNoMemory};
}

TDecodeEnd TEntryDecoder::Decode(TEntrySource& Source, TEntrySink& Sink, const TEntryNames& Names,
                                 const TReporter& Report, int32_t OutputLimit) {
    if (auto* shrink = std::get_if<TShrinkTables>(&tables_)) return Unshrink(Source, Sink, *shrink, Report);
    if (auto* reduce = std::get_if<TReduceTables>(&tables_)) return Unreduce(Source, Sink, *reduce, header_, Report);
    if (auto* implode = std::get_if<TExplodeTables>(&tables_)) return Explode(Source, Sink, *implode, header_, Report);
    if (auto* inflate = std::get_if<TInflateState>(&tables_)) {
        const TDecodeEnd end = Inflate(Source, Sink, *inflate, OutputLimit, Names.EntryName, Report);
        if (end == TDecodeEnd::LimitReached && OutputLimit == SizesAfterDataCeiling)
            Report({TMessageId::SizeCeiling, Names.EntryName, {}, static_cast<uint32_t>(OutputLimit)});
        // A deflated entry whose output reaches its declared size has come
        // to its end, as a reduced or imploded one does: whether zlib met
        // the stream's end mark by then depends only on how much input it
        // was handed at once, which differs between the roads.
        if (end == TDecodeEnd::LimitReached && OutputLimit == header_.UncompressedSize) return TDecodeEnd::Completed;
        return end;
    }
    return CopyStored(Source, Sink);
}

TDecodeResult DecodeEntryData(TEntryDecoder& Decoder, TEntrySource& Source, TEntrySink& Sink, TOutputTarget& Target,
                              const TEntryNames& Names, const TReporter& Report, int32_t OutputLimit) {
    StartEntryOutput(Sink, Target);
    const TDecodeEnd end = Decoder.Decode(Source, Sink, Names, Report, OutputLimit);
    SettleCrc(Sink);
    const uint32_t crc = ~Sink.RunningCrc;
    FlushOutput(Sink);
    return {end, crc};
}

void CheckCrc(const TEntryNames& Names, uint32_t Stored, uint32_t Computed, const TReporter& Report) {
    if (Computed != Stored) Report({TMessageId::CrcMismatch, Names.OutputPath, {}, Stored, Computed});
}

}  // namespace tqzip
