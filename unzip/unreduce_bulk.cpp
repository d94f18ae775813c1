// Unreducing in bulk: runs of symbols decoded from a bit accumulator and
// passed through the escape state machine straight into the output buffer
// and the window (see bulk_decoding.h for what a run may take).
#include "bulk_decoding.h"
#include "unreduce.h"

namespace {

// The longest symbol: a flag bit and 8 plain bits.
constexpr int MaxSymbolBits = 9;

}  // namespace

void DecodeSymbolsInBulk(TUnzipJob& job, TUnreduceState& state, uint8_t& LastSymbol) {
    TBitAccumulator in;
    if (!StartBulkBits(job, in)) return;
    TBulkOutput out = StartBulkOutput(job);
    uint8_t* const limit = BulkOutputLimit(job, out);
    const uint8_t mask = LengthMask[job.Header.Method];
    const int distanceShift = 9 - job.Header.Method;
    const TSymbolLookup* const lookups = state.SymbolLookups.get();
    uint8_t expandState = job.ExpandState;
    uint8_t last = LastSymbol;

    while (out.Out < limit) {
        // Topped up every time: cheaper than a branch that the bit counts
        // make hard to predict.
        RefillBulkBits(in);
        if (in.Held <= MaxSymbolBits) break;
        const TSymbolLookup& set = lookups[last];
        const uint32_t bits = static_cast<uint32_t>(in.Bits);
        // A 1 flag bit, or an empty set: 8 plain bits; else a follower.
        const bool plain = (bits & set.FlagMask) == set.FlagMask;
        const uint8_t plainSymbol = static_cast<uint8_t>(bits >> set.PlainShift);
        const uint8_t follower = set.ByIndex[(bits >> 1) & set.IndexMask];
        // Chosen by masks: which of the two it is cannot be predicted.
        const uint32_t choosePlain = 0u - static_cast<uint32_t>(plain);
        const uint8_t symbol = static_cast<uint8_t>(follower ^ ((follower ^ plainSymbol) & choosePlain));
        const int used = static_cast<int>(set.IndexUsed ^ ((set.IndexUsed ^ set.PlainBits) & choosePlain));

        if (expandState == Plain) {
            if (symbol == EscapeByte) {
                expandState = AfterEscape;
            } else {
                PutBulkByte(out, symbol);
            }
        } else if (expandState == MatchDistanceLow) {
            const uint32_t length = state.MatchLength + MinMatchLength;
            // A match that does not fit is left whole to the road.
            if (length > BulkRoom(out)) break;
            CopyBulkMatch(out, (state.MatchByte >> distanceShift) * 256u + symbol + 1u, length);
            expandState = Plain;
        } else if (expandState == AfterEscape) {
            if (symbol == 0) {
                PutBulkByte(out, EscapeByte);
                expandState = Plain;
            } else {
                state.MatchByte = symbol;
                state.MatchLength = symbol & mask;
                expandState = state.MatchLength == mask ? ExtraLength : MatchDistanceLow;
            }
        } else {  // ExtraLength
            state.MatchLength = static_cast<uint16_t>(state.MatchLength + symbol);
            expandState = MatchDistanceLow;
        }
        ConsumeBulkBits(in, used);
        last = symbol;
    }
    job.ExpandState = expandState;
    LastSymbol = last;
    EndBulkBits(job, in);
    EndBulkOutput(job, out);
}
