// Unreducing's second layer: the escape state machine that turns symbols
// into output bytes and matches, written once for both roads.
#pragma once

#include <cstdint>

#include "unreduce.h"

namespace tqzip {

// The distance of the pending match, 1 (the byte output last) to 4096, from
// MatchByte and the distance symbol C.
inline uint32_t MatchDistance(const TExpansion& Expansion, uint8_t C) {
    return (static_cast<uint32_t>(Expansion.MatchByte) >> Expansion.DistanceShift) * 256u + C + 1u;
}

// Feeds one symbol to the state machine. False, with nothing changed, when
// the match it completes does not fit the output (the bulk road's limit).
// Assumes a cleared window.
template <class Output>
[[gnu::always_inline]] inline bool ExpandByte(Output& Out, TExpansion& E, uint8_t C) {
    // Tested in order of frequency: most symbols are plain bytes.
    if (E.ExpandState == Plain) {
        if (C == EscapeByte) {
            E.ExpandState = AfterEscape;
        } else {
            Out.PutWindow(C);
        }
    } else if (E.ExpandState == MatchDistanceLow) {
        const uint32_t length = E.MatchLength + MinMatchLength;
        if (!Out.Fits(length)) return false;
        Out.Copy(MatchDistance(E, C), length);
        E.ExpandState = Plain;
    } else if (E.ExpandState == AfterEscape) {
        if (C == 0) {
            Out.PutWindow(EscapeByte);
            E.ExpandState = Plain;
        } else {
            E.MatchByte = C;
            E.MatchLength = C & E.LengthMask;
            E.ExpandState = E.MatchLength == E.LengthMask ? ExtraLength : MatchDistanceLow;
        }
    } else {  // ExtraLength
        E.MatchLength = static_cast<uint16_t>(E.MatchLength + C);
        E.ExpandState = MatchDistanceLow;
    }
    return true;
}

}  // namespace tqzip
