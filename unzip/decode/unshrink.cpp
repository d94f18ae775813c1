#include "unzip/decode/unshrink.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "unzip/decode/bulk_road.h"
#include "unzip/decode/plain_road.h"

namespace tqzip {

namespace {

// The decoding state that runs from code to code.
struct TShrinkState {
    uint8_t CodeSize = FirstCodeSize;  // bits of the next code
    int16_t OldCode = 0;               // the code read before
    uint8_t FirstByte = 0;             // the first byte of OldCode's string
    uint16_t FreeCodeIndex = FirstStringCode;  // the next free code is FreeCodes[FreeCodeIndex - 257]
    bool Damaged = false;              // the plain road met a code it cannot decode, and ended the entry
    uint64_t Produced = 0;             // bytes output so far
    uint64_t HistoryStart = 0;         // the output byte that History[0] holds
    uint64_t OldAt = 0;                // where OldCode's string began in the output
    uint16_t OldLength = 0;            // its length, where the string cannot change; else 0
};

// Bytes that a copy may move past the end of what it copies.
constexpr uint32_t CopySlack = 16;

// Where the next output byte goes in the history, with room for Count bytes
// and the slack of a copy after it: when they would not fit, the latest
// HistoryKeep bytes move to its start.
//
// A kept string's place is held modulo 2^32, which is exact while it lies
// less than 2^32 bytes back. So whenever the history's start passes a
// multiple of 2^31, every string kept is dropped: those kept later lie after
// that start, and the history reaches less than 2^31 bytes past it before
// they are dropped in turn.
inline uint8_t* HistoryRoom(const TShrinkArrays& arrays, TShrinkState& state, uint32_t count) {
    uint64_t used = state.Produced - state.HistoryStart;
    if (used + count + CopySlack > HistorySize) {
        std::memmove(arrays.History, arrays.History + used - HistoryKeep, HistoryKeep);
        const uint64_t start = state.HistoryStart + used - HistoryKeep;
        if ((start >> 31) != (state.HistoryStart >> 31)) {
            std::fill_n(arrays.KeptLengths, ShrinkCodeCount, uint16_t{0});
            state.OldLength = 0;
        }
        state.HistoryStart = start;
        used = HistoryKeep;
    }
    return arrays.History + used;
}

// Where the kept string of Node lies in the history, or null when the
// history has moved past it.
inline const uint8_t* KeptString(const TShrinkArrays& arrays, const TShrinkState& state, const TShrinkNode& node) {
    const uint64_t used = state.Produced - state.HistoryStart;
    const uint32_t back = static_cast<uint32_t>(state.Produced) - node.At;
    if (back > used) return nullptr;
    return arrays.History + (used - back);
}

// Copies Count bytes from From to To, 16 at a time, and so up to 15 bytes
// past them; the bytes to copy must not overlap where they go: From + Count
// is at or before To, or the two lie in different blocks. Every byte copied
// is loaded before the store that could change it.
// (Copies of 8 bytes each: the compilers make plain loads and stores of
// them even under AddressSanitizer, which checks a longer copy in a call.)
inline void CopyInPieces(const uint8_t* from, uint8_t* to, uint32_t count) {
    for (uint32_t k = 0; k < count; k += 16) {
        uint64_t low;
        uint64_t high;
        std::memcpy(&low, from + k, sizeof low);
        std::memcpy(&high, from + k + 8, sizeof high);
        std::memcpy(to + k, &low, sizeof low);
        std::memcpy(to + k + 8, &high, sizeof high);
    }
}

// Outputs the Count bytes of String, which lie in the history.
template <ItemOutput Output>
inline void PutString(Output& out, const uint8_t* string, uint32_t count) {
    if constexpr (std::is_same_v<Output, TBulkOutput>) {
        if (count + CopySlack <= static_cast<uint32_t>(out.End - out.Out)) {
            CopyInPieces(string, out.Out, count);
        } else {
            std::memcpy(out.Out, string, count);
        }
        out.Out += count;
    } else {
        for (uint32_t k = 0; k < count; ++k) out.Put(string[k]);
    }
}

// How an entry ends that has not met damage: with its data.
TDecodeEnd EndWithData(const TEntrySource& source) {
    return source.ArchiveEnded ? TDecodeEnd::DataEnded : TDecodeEnd::Completed;
}

// Reads and drops the rest of the entry's compressed data.
void DropRest(TEntrySource& source) {
    while (ReadBits(source, 8) != -1) continue;
}

// One code: its string is output and the next free code is assigned, or an
// escape is obeyed. False ends the entry on the plain road (the data have
// run out, or they are damaged beyond repair) and hands the code back on
// the bulk road, which takes neither escapes nor anything that must be
// reported.
template <ItemBits Bits, ItemOutput Output>
[[gnu::always_inline]] inline bool DecodeCode(Bits& in, Output& out, TShrinkTables& tables, const TShrinkArrays& arrays, TShrinkState& state) {
    const int32_t code = in.Read(state.CodeSize);
    if (code == -1) return false;
    if (code == EscapeCode) {
        if constexpr (Bits::Bulk) {
            return false;
        } else {
            const int32_t subCode = in.Read(state.CodeSize);
            if (subCode == WidenSubCode) {
                if (state.CodeSize < MaxCodeSize) ++state.CodeSize;
            } else if (subCode == PartialClearSubCode) {
                state.FreeCodeIndex = PartialClear(tables);
                // The clear may have freed the code read before, which the
                // next code added then hangs from.
                state.OldLength = 0;
            } else {
                // A missing sub-code is reported too; the next read ends the entry.
                in.Report({TMessageId::ShrinkBadSubCode});
            }
            return true;
        }
    }
    // Only codes wider than 13 bits reach past the table. Data that have
    // widened their codes that far are damaged beyond repair, so decoding
    // ends here with one message rather than one per code, and the CRC check
    // reports the damage. The rest of the data is read and dropped, so that
    // the next header is found where it belongs.
    if (code >= ShrinkCodeCount) {
        if constexpr (!Bits::Bulk) {
            in.Report({TMessageId::ShrinkBadCode});
            DropRest(in.Source);
            state.Damaged = true;
        }
        return false;
    }

    // A literal is its own byte; a kept string still in the history is
    // copied from there; any other string is walked down its chain.
    TShrinkNode& node = arrays.CodeTable[code];
    uint32_t length = 1;
    uint8_t* string = nullptr;
    bool fixed = true;
    if (code < EscapeCode) {
        if (!out.Fits(1)) return false;
        string = HistoryRoom(arrays, state, 1);
        string[0] = static_cast<uint8_t>(code);
        out.Put(string[0]);
    } else {
        length = arrays.KeptLengths[code];
        if (length != 0) {
            if (!out.Fits(length)) return false;
            string = HistoryRoom(arrays, state, length);
            const uint8_t* kept = KeptString(arrays, state, node);
            if (kept != nullptr) {
                CopyInPieces(kept, string, length);
            } else {
                string = nullptr;
            }
        }
        if (string == nullptr) {
            uint32_t count = 0;
            const int32_t walk =
                StackString(arrays, code, state.OldCode, state.FirstByte, state.FreeCodeIndex, count, fixed);
            // A full stack means that damaged data made a chain run in a circle:
            // what was output so far is written, and the overflow is reported.
            if (!StringWalkEnded(walk)) {
                if constexpr (!Bits::Bulk) {
                    tables.StackCount = static_cast<uint16_t>(count);
                    FlushOutput(out.Sink);
                    in.Report({TMessageId::ShrinkStackFull, {}, {}, tables.StackCount});
                    state.Damaged = true;
                }
                return false;
            }
            length = count + 1;
            if (!out.Fits(length)) return false;
            string = HistoryRoom(arrays, state, length);
            const uint16_t* stack = arrays.DecodeStack;
            string[0] = FirstByteOf(arrays, walk);
            for (uint32_t k = 1; k < length; ++k) string[k] = static_cast<uint8_t>(stack[--count]);
        }
        PutString(out, string, length);
        if (fixed) {
            node.At = static_cast<uint32_t>(state.Produced);
            arrays.KeptLengths[code] = static_cast<uint16_t>(length);
        }
    }
    state.FirstByte = string[0];
    const uint16_t addedLength = state.OldLength == 0 ? 0 : static_cast<uint16_t>(state.OldLength + 1);
    AddCode(arrays, state.FreeCodeIndex, state.OldCode, state.FirstByte, static_cast<uint32_t>(state.OldAt),
            addedLength);
    state.OldCode = static_cast<int16_t>(code);
    state.OldAt = state.Produced;
    state.OldLength = fixed ? static_cast<uint16_t>(length) : 0;
    state.Produced += length;
    return true;
}

}  // namespace

TDecodeEnd Unshrink(TEntrySource& Source, TEntrySink& Sink, TShrinkTables& Tables, const TReporter& Report) {
    TPlainBits in{Source, Report};
    TPlainOutput out{Sink};
    TShrinkState state;
    const TShrinkArrays arrays = ArraysOf(Tables);
    const int32_t first = in.Read(state.CodeSize);
    if (first == -1) return EndWithData(Source);
    // Valid data start with a literal; whatever comes first is output as one.
    state.FirstByte = static_cast<uint8_t>(first);
    out.Put(state.FirstByte);
    arrays.History[0] = state.FirstByte;
    state.OldCode = static_cast<int16_t>(first);
    state.OldLength = first < EscapeCode ? 1 : 0;
    state.Produced = 1;

    // Every pass reads at least one code, and a -1 from the bit reader ends
    // the loop, so the loop cannot run on without consuming input.
    do {
        // A copy of the state that no output byte can alias stays in registers.
        TShrinkState bulk = state;
        DecodeInBulk(Source, Sink, nullptr, bulk.CodeSize, NoOutputLimit,
                     [&](TBulkBits& bits, TBulkOutput& output) { return DecodeCode(bits, output, Tables, arrays, bulk); });
        state = bulk;
    } while (DecodeCode(in, out, Tables, arrays, state));
    return state.Damaged ? TDecodeEnd::Damaged : EndWithData(Source);
}

}  // namespace tqzip
