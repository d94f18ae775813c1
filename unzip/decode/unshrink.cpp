#include "unzip/decode/unshrink.h"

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
};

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

    uint32_t count = 0;
    const int32_t walk = StackString(arrays, code, state.OldCode, state.FirstByte, state.FreeCodeIndex, count);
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
    if (!out.Fits(count + 1)) return false;
    const uint16_t* stack = arrays.DecodeStack;
    state.FirstByte = FirstByteOf(arrays, walk);
    out.Put(state.FirstByte);
    while (count > 0) out.Put(static_cast<uint8_t>(stack[--count]));
    AddCode(arrays, state.FreeCodeIndex, state.OldCode, state.FirstByte);
    state.OldCode = static_cast<int16_t>(code);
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
    state.OldCode = static_cast<int16_t>(first);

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
