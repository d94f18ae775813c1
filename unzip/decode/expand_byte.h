// Unreducing's second layer: the escape state machine that turns symbols
// into output bytes and matches, one symbol at a time. The bulk road takes
// a whole match at once (unreduce.cpp) and shares the layer's constants.
#pragma once

#include <array>
#include <cstdint>

#include "unzip/decode/road.h"

namespace tqzip {

// The escape byte of the second layer: 144 followed by 0 is a literal 144,
// followed by anything else it starts a match.
constexpr uint8_t EscapeByte = 0x90;
// A match copies its length field plus this many bytes.
constexpr uint16_t MinMatchLength = 3;

// Indexed by Method (2 to 5): the low bits of the byte after the escape that
// hold the match length. The same value, when the length bits are all ones,
// announces an extra length byte. The bits above the mask are the high part
// of the distance.
constexpr std::array<uint8_t, 6> LengthMask = {0, 0, 0x7F, 0x3F, 0x1F, 0x0F};

// For Method (2 to 5): the symbol after the escape shifted right by
// this (9 - Method) gives the high byte of the distance less one.
constexpr uint8_t DistanceShift(uint16_t Method) { return static_cast<uint8_t>(9 - Method); }

// The states of the escape state machine.
enum ExpandStates : uint8_t {
    Plain = 0,             // symbols are output as they come
    AfterEscape = 1,       // the escape byte came: a literal 144 or a match follows
    ExtraLength = 2,       // the next symbol is added to the match length
    MatchDistanceLow = 3,  // the next symbol is the low byte of the distance
};

// The escape state machine's state, which runs from symbol to symbol.
struct TExpansion {
    uint8_t ExpandState = Plain;  // one of ExpandStates
    uint8_t MatchByte = 0;        // the symbol after the escape: length bits and high distance bits
    uint16_t MatchLength = 0;     // length field of the pending match; MinMatchLength more bytes are copied
    uint8_t LengthMask = 0;       // LengthMask of the entry's method
    uint8_t DistanceShift = 0;    // MatchByte shifted right by this gives the distance's high byte
};

// The distance of a match, 1 (the byte output last) to 4096, from the
// symbol after the escape, the width of its length bits and the distance
// symbol C.
constexpr uint32_t MatchDistance(uint32_t MatchByte, uint32_t DistanceShift, uint8_t C) {
    return (MatchByte >> DistanceShift) * 256u + C + 1u;
}

// Feeds one symbol to the state machine. Assumes a cleared window.
template <WindowOutput Output>
[[gnu::always_inline]] inline void ExpandByte(Output& Out, TExpansion& E, uint8_t C) {
    // Tested in order of frequency: most symbols are plain bytes.
    if (E.ExpandState == Plain) {
        if (C == EscapeByte) {
            E.ExpandState = AfterEscape;
        } else {
            Out.PutWindow(C);
        }
    } else if (E.ExpandState == MatchDistanceLow) {
        Out.Copy(MatchDistance(E.MatchByte, E.DistanceShift, C), E.MatchLength + MinMatchLength);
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
}

}  // namespace tqzip
