/*
 * Runs a pushing decoder to its end on a fiber and reduces the ways it can end to one status. The
 * first Read starts Run, which calls Decode; the target there feeds handOff_, and Finish passes
 * the status on after the last byte. A bad CRC therefore shows only once the output has been
 * given.
 */
#include "lib/pull_decoder.h"

#include <algorithm>

#include "lib/api_error.h"
#include "platform/memory.h"

namespace tqzip_api {

namespace {

using namespace tqzip;

// Hands the output over, up to the cap; bytes past it are dropped (they
// still count in the CRC, which then fails).
class THandOffTarget final : public TOutputTarget {
public:
    THandOffTarget(THandOff& handOff, uint64_t cap) : handOff_(handOff), left_(cap) {}
    void Write(const uint8_t* bytes, int32_t count) override {
        // With a cap of 100, two writes of 60 give 60 and then 40, and later ones give nothing;
        // left_ cannot wrap below 0.
        const uint64_t given = std::min<uint64_t>(left_, static_cast<uint64_t>(count));
        if (given > 0) handOff_.Put(bytes, static_cast<std::size_t>(given));
        left_ -= given;
    }

private:
    THandOff& handOff_;
    uint64_t left_;
};

int CodeOfEnd(TDecodeEnd end) {
    switch (end) {
        case TDecodeEnd::Completed: return TQZ_OK;
        case TDecodeEnd::DataEnded: return TQZ_ERR_TRUNCATED;
        case TDecodeEnd::Damaged: return TQZ_ERR_DAMAGED;
        case TDecodeEnd::LimitReached: return TQZ_ERR_TOO_LARGE;
    }
    return TQZ_ERR_DAMAGED;
}

}  // namespace

// The body captures this but first runs in a Read, when handOff_, built after fiber_, exists.
TPullDecoder::TPullDecoder(std::unique_ptr<TEntryDecoder> Decoder, TByteRefill& Input, TPullSetup Setup)
    : TEntryReading(std::move(Setup)),
      decoder_(std::move(Decoder)),
      input_(Input),
      fiber_([this] { Run(); }, FiberStackSize),
      handOff_(fiber_) {}

// Must come before the members go: the suspended frames still use decoder_, input_ and setup_.
TPullDecoder::~TPullDecoder() { handOff_.Cancel(); }

int64_t TPullDecoder::Read(uint8_t* Buffer, std::size_t Capacity, const TInputFetch& Fetch) {
    if (end_ <= 0) return end_;
    const int64_t got = handOff_.Take(Buffer, Capacity, Fetch);
    if (got <= 0) end_ = got;
    return got;
}

void TPullDecoder::Run() noexcept {
    try {
        int status = TQZ_OK;
        try {
            status = Decode();
        } catch (const TDecodingCancelled&) {
            // Passed on so that the catch-all below does not turn a cancellation into a status.
            throw;
        } catch (...) {
            status = CodeOfCurrentException();
        }
        // Inside the outer try, because Finish may yield with the last output and be woken by
        // Cancel.
        handOff_.Finish(status);
    } catch (const TDecodingCancelled&) {
        // The caller has gone: nothing is handed over.
    }
}

int TPullDecoder::Decode() {
    TEntrySource source;
    StartEntrySource(source, input_, setup_.CompressedSize, nullptr);
    TEntrySink sink;
    sink.OutBuffer = platform::AllocArray<uint8_t>(OutBufferSize);
    THandOffTarget target(handOff_, setup_.OutputCap);
    // The first message that says what went wrong names the failure; a
    // decoder that ends damaged has reported why.
    int reported = TQZ_OK;
    const TReporter report = [&](const TMessage& message) {
        if (reported == TQZ_OK) reported = CodeOfMessage(message.Id);
    };
    const TEntryNames names;
    const TDecodeResult decoded = DecodeEntryData(*decoder_, source, sink, target, names, report);
    // The order ranks the causes: a failure of the input comes before what the decoder reported,
    // then how it ended, and the CRC is judged only after a complete run.
    if (setup_.InputFailure) {
        if (const int failure = setup_.InputFailure(); failure != TQZ_OK) return failure;
    }
    if (reported != TQZ_OK) return reported;
    if (const int code = CodeOfEnd(decoded.End); code != TQZ_OK) return code;
    return EndStatus(decoded.Crc);
}

}  // namespace tqzip_api
