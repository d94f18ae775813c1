// Unreducing: the escape state machine of the second layer, which turns
// symbols into output bytes and matches.
#include "bit_reader.h"
#include "unreduce.h"

namespace {

// The states of ExpandByte, kept in the job's ExpandState.
enum ExpandStates : uint8_t {
    Plain = 0,          // symbols are output as they come
    AfterEscape = 1,    // the escape byte came: a literal 144 or a match follows
    ExtraLength = 2,    // the next symbol is added to the match length
    MatchDistanceLow = 3,  // the next symbol is the low byte of the distance
};

}  // namespace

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
    const int shift = 9 - job.Header.Method;
    return static_cast<uint16_t>((state.MatchByte >> shift) * 256 + C + 1);
}
