#include "unzip/decode/decode_entry.h"

#include <type_traits>

#include "unzip/decode/stored_copy.h"

namespace tqzip {

namespace {

bool IsReduced(uint16_t m) { return m >= method::ReducedFirst && m <= method::ReducedLast; }

// Starts the library that decodes a later method.
TDecoderReadiness StartLibrary(const TDecoderParams& params, TDecoderTables& tables) {
    bool obtained = false;
    switch (params.Method) {
        case method::Deflated: obtained = tables.emplace<TInflateState>().Start(); break;
        case method::Bzip2: obtained = tables.emplace<TBzip2State>().Start(); break;
        // There is no Start result to test for this state, so it counts as obtained once it is
        // constructed.
        case method::Lzma: tables.emplace<TLzmaState>(params); obtained = true; break;
        case method::Zstd: obtained = tables.emplace<TZstdState>().Start(); break;
        case method::Xz: obtained = tables.emplace<TXzState>().Start(); break;
        default: return TDecoderReadiness::UnknownMethod;
    }
    return obtained ? TDecoderReadiness::Ready : TDecoderReadiness::NoMemory;
}

// The library decoder that the tables hold, if they hold one.
TStreamDecoder* StreamDecoderOf(TDecoderTables& tables) {
    return std::visit(
        [](auto& t) -> TStreamDecoder* {
            // The test is made at compile time for each alternative, so one derived from
            // TStreamDecoder needs no change here; the others give null.
            if constexpr (std::is_base_of_v<TStreamDecoder, std::decay_t<decltype(t)>>) return &t;
            else return nullptr;
        },
        tables);
}

// Obtains the tables that the method needs.
TDecoderReadiness Prepare(const TDecoderParams& params, TDecoderTables& tables) {
    const uint16_t m = params.Method;
    bool obtained = true;
    if (params.LaterMethods && (params.Flags & flag::Encrypted) != 0) {
        return TDecoderReadiness::Encrypted;
    } else if (m == method::Stored) {
        tables.emplace<std::monostate>();
    } else if (m == method::Shrunk) {
        auto* kept = std::get_if<TShrinkTables>(&tables);
        obtained = AllocShrinkTables(kept != nullptr ? *kept : tables.emplace<TShrinkTables>());
    } else if (IsReduced(m)) {
        obtained = AllocReduceTables(tables.emplace<TReduceTables>());
    } else if (m == method::Imploded) {
        obtained = AllocExplodeTables(tables.emplace<TExplodeTables>(), params.Flags);
    } else if (params.LaterMethods) {
        return StartLibrary(params, tables);
    } else {
        return TDecoderReadiness::UnknownMethod;
    }
    return obtained ? TDecoderReadiness::Ready : TDecoderReadiness::NoMemory;
}

}  // namespace

// Prepare reads params_ and fills tables_, so both must stay declared before readiness_: members
// are initialised in the order of their declaration.
TEntryDecoder::TEntryDecoder(const TDecoderParams& Params) : params_(Params), readiness_(Prepare(params_, tables_)) {}

void TEntryDecoder::Reuse(const TDecoderParams& Params) {
    params_ = Params;
    readiness_ = Prepare(params_, tables_);
}

TMessage TEntryDecoder::Refusal(const TEntryNames& Names) const {
    const uint16_t m = params_.Method;
    if (readiness_ == TDecoderReadiness::Encrypted) return {TMessageId::Encrypted, Names.EntryName};
    if (readiness_ == TDecoderReadiness::UnknownMethod) {
        if (params_.LaterMethods) return {TMessageId::UnsupportedMethod, Names.EntryName, {}, m};
        return {TMessageId::UnknownMethod, Names.ArchiveName, Names.EntryName};
    }
    // Whatever remains is taken to be NoMemory, so calling this on a Ready decoder would give a
    // false memory message.
    if (m == method::Shrunk) return {TMessageId::ShrinkNoMemory};
    if (IsReduced(m)) return {TMessageId::ReduceNoMemory};
    if (m == method::Imploded) return {TMessageId::ImplodeNoMemory};
    return {TMessageId::DecoderNoMemory, Names.EntryName};
}

TDecodeEnd TEntryDecoder::Decode(TEntrySource& Source, TEntrySink& Sink, const TEntryNames& Names,
                                 const TReporter& Report) {
    const int64_t size = params_.UncompressedSize;
    const int64_t limit = params_.OutputLimit;
    if (auto* shrink = std::get_if<TShrinkTables>(&tables_)) return Unshrink(Source, Sink, *shrink, Report);
    if (auto* reduce = std::get_if<TReduceTables>(&tables_)) return Unreduce(Source, Sink, *reduce, params_.Method, size, Report);
    if (auto* implode = std::get_if<TExplodeTables>(&tables_)) return Explode(Source, Sink, *implode, size, Report);
    if (auto* library = StreamDecoderOf(tables_)) {
        const TDecodeEnd end = DecodeStream(Source, Sink, *library, limit, Names.EntryName, Report);
        if (end == TDecodeEnd::LimitReached && limit == SizesAfterDataCeiling)
            Report({TMessageId::SizeCeiling, Names.EntryName, {}, static_cast<uint32_t>(limit)});
        // An entry of a later method whose output reaches its declared size
        // has come to its end, as a reduced or imploded one does. The
        // library ran on to its stream's end mark where it reads one without
        // room for output (and then ended Completed); where it does not,
        // the CRC still checks the output.
        if (end == TDecodeEnd::LimitReached && limit == size) return TDecodeEnd::Completed;
        // LimitReached stands when the limit is not the declared size: a limit of 500 on a size of
        // 1000 stays LimitReached, while 1000 on 1000 became Completed above.
        return end;
    }
    // Only the empty alternative gets here. A Ready decoder holds it for stored entries, but a
    // refused entry can hold it too, which is why Decode assumes Ready.
    return CopyStored(Source, Sink);
}

TDecodeResult DecodeEntryData(TEntryDecoder& Decoder, TEntrySource& Source, TEntrySink& Sink, TOutputTarget& Target,
                              const TEntryNames& Names, const TReporter& Report) {
    StartEntryOutput(Sink, Target);
    const TDecodeEnd end = Decoder.Decode(Source, Sink, Names, Report);
    SettleCrc(Sink);
    FlushOutput(Sink);
    return {end, ~(Sink.CrcInTarget ? Target.FinishCrc() : Sink.RunningCrc)};
}

void CheckCrc(const TEntryNames& Names, uint32_t Stored, uint32_t Computed, const TReporter& Report) {
    if (Computed != Stored) Report({TMessageId::CrcMismatch, Names.OutputPath, {}, Stored, Computed});
}

}  // namespace tqzip
