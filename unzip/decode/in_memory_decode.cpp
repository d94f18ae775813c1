/*
 * Decodes one entry from memory and gathers its output, messages, progress and end state into a
 * single result. The overloads chain: header fields become decoder parameters, parameters become a
 * decoder, and the last overload runs it. There the input is opened and filled before the source
 * starts on it, and decoded bytes pass through the sink to a target that ends the run by an
 * exception once the budget is exceeded.
 */
#include "unzip/decode/in_memory_decode.h"

#include <algorithm>

#include "unzip/decode/decode_entry.h"
#include "unzip/zip/archive_input.h"

namespace tqzip {

namespace {

// Thrown by Write up through the decoding calls and caught in the last DecodeEntryBytes, so
// callers see only the BudgetReached flag.
struct TBudgetReached {};

// The most room obtained ahead for the output: a damaged header may declare
// gigabytes that never come.
constexpr std::size_t ReservedOutputCeiling = 64u << 20;

// Appends to a byte vector up to the budget, and ends the decoding by
// TBudgetReached when more comes. Room for Expected bytes (within the
// budget and the ceiling) is obtained at once, so that the vector does not
// move as it grows.
class TBudgetTarget final : public TOutputTarget {
public:
    TBudgetTarget(std::size_t Budget, int64_t Expected) : budget_(Budget) {
        // The sign test comes before the cast: a negative size would turn into a huge unsigned one
        // and reserve up to the budget or ceiling.
        if (Expected > 0) Bytes.reserve(std::min({static_cast<std::size_t>(Expected), Budget, ReservedOutputCeiling}));
    }
    void Write(const uint8_t* bytes, int32_t count) override {
        const std::size_t room = budget_ - Bytes.size();
        const std::size_t taken = std::min(room, static_cast<std::size_t>(count));
        // What fits is kept before the throw: with a budget of 10 and 8 bytes held, a write of 5
        // appends 2 and then throws. Output that fills the budget exactly does not throw.
        Bytes.insert(Bytes.end(), bytes, bytes + taken);
        if (taken < static_cast<std::size_t>(count)) throw TBudgetReached{};
    }
    std::vector<uint8_t> Bytes;

private:
    std::size_t budget_;
};

}  // namespace

TDecodedEntry DecodeEntryBytes(const TLocalHeader& Header, const uint8_t* Data, std::size_t Size, bool Events,
                               bool LaterMethods, std::size_t OutputBudget) {
    return DecodeEntryBytes(DecoderParamsOf(Header, Header.UncompressedSize, LaterMethods), Header.CompressedSize,
                            Header.Crc32, Data, Size, Events, OutputBudget);
}

TDecodedEntry DecodeEntryBytes(const TDecoderParams& Params, int64_t CompressedSize, uint32_t Crc32,
                               const uint8_t* Data, std::size_t Size, bool Events, std::size_t OutputBudget) {
    TEntryDecoder decoder(Params);
    return DecodeEntryBytes(decoder, CompressedSize, Crc32, Data, Size, Events, OutputBudget);
}

TDecodedEntry DecodeEntryBytes(TEntryDecoder& Decoder, int64_t CompressedSize, uint32_t Crc32, const uint8_t* Data,
                               std::size_t Size, bool Events, std::size_t OutputBudget) {
    TDecodedEntry result;
    TArchiveBytes bytes(Data, Size);
    TArchiveInput input;
    input.Data = &bytes;
    input.InBuffer = platform::AllocArray<uint8_t>(InBufferSize);
    bytes.Open();
    FillInput(input);
    const TProgressHandler progress = [&](int16_t percent) { result.Progress.push_back(percent); };
    TEntrySource source;
    StartEntrySource(source, input, CompressedSize, Events ? &progress : nullptr);
    TBudgetTarget target(OutputBudget, Decoder.Params().UncompressedSize);
    TEntrySink sink;
    sink.OutBuffer = platform::AllocArray<uint8_t>(OutBufferSize);
    const TReporter report = [&](const TMessage& message) { result.Messages.push_back(message); };
    const TEntryNames names{"A.ZIP", "E.BIN", "E.BIN"};
    if (Decoder.Readiness() == TDecoderReadiness::Ready) {
        try {
            const TDecodeResult decoded = DecodeEntryData(Decoder, source, sink, target, names, report);
            // A throw skips this check and the setting of End, as cut output has no complete
            // checksum to compare.
            CheckCrc(names, Crc32, decoded.Crc, report);
            result.End = decoded.End;
        } catch (const TBudgetReached&) {
            result.BudgetReached = true;
        }
    } else {
        report(Decoder.Refusal(names));
    }
    // Reached after a refusal or a spent budget too, so the partial output is still handed over.
    result.Output = std::move(target.Bytes);
    result.Consumed = CompressedSize - source.CompressedLeft;
    return result;
}

}  // namespace tqzip
