// Unreducing: the escape state machine of the second layer, which turns
// symbols into output bytes and matches.
#include "bit_reader.h"
#include "unreduce.h"

// Takes one symbol per call; the state persists in job and is shared with DecodeSymbolsInBulk, so
// both must make the same transitions.
void ExpandByte(TUnzipJob& job, TUnreduceState& state, uint8_t C) {
    const uint8_t mask = LengthMask[job.Header.Method];
    switch (job.ExpandState) {
        case Plain:
            if (C == EscapeByte) {
                job.ExpandState = AfterEscape;
            } else {
                OutputWindowByte(job, C);
            }
            break;
        case AfterEscape:
            if (C == 0) {
                OutputWindowByte(job, EscapeByte);
                job.ExpandState = Plain;
            } else {
                state.MatchByte = C;
                state.MatchLength = C & mask;
                // With method 5 (mask 0x0F), 0x23 gives length 3 and goes on to the distance; 0x2F
                // gives 15, so a length byte comes first.
                job.ExpandState = state.MatchLength == mask ? ExtraLength : MatchDistanceLow;
            }
            break;
        case ExtraLength:
            state.MatchLength = static_cast<uint16_t>(state.MatchLength + C);
            job.ExpandState = MatchDistanceLow;
            break;
        default:  // MatchDistanceLow
            CopyFromWindow(job, MatchDistance(job, state, C), state.MatchLength + MinMatchLength);
            job.ExpandState = Plain;
            break;
    }
}

uint16_t MatchDistance(const TUnzipJob& job, const TUnreduceState& state, uint8_t C) {
    // The added 1 keeps the distance from being 0. Method 5 shifts by 4: MatchByte 0x23 and C 0x10
    // give 2 * 256 + 16 + 1 = 529.
    const int shift = 9 - job.Header.Method;
    return static_cast<uint16_t>((state.MatchByte >> shift) * 256 + C + 1);
}
