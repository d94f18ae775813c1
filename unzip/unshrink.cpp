#include "unshrink.h"

#include "bit_reader.h"
#include "extraction.h"
#include "tqStr.h"

namespace {

constexpr const char* NoMemoryMessage = "Není dost paměti k rozmrsknutí ! Překračuji ...";
constexpr const char* BadSubCodeMessage = "Kód špatně navazuje ! Pokračujem...";
constexpr const char* BadCodeMessage = "Kód se jeví chybný !";

// A full stack means that damaged data made a chain run in a circle: what
// was output so far is written, and the overflow is reported.
void ReportStackOverflow(TUnzipJob& job, const TShrinkTables& tables) {
    FlushOutput(job);
    ReportError(job, "Promiňte, přetekl mi zásobník (" + IntToText(tables.StackCount) + ")!");
}

// Outputs the string of Code (1..8191, not the escape) and leaves its first
// byte in FirstByte. False when the stack overflowed; nothing of the string
// is output then. The stack is empty on entry and on return; its count is
// kept in a local while the string is walked.
bool OutputString(TUnzipJob& job, TShrinkTables& tables, int32_t Code, int16_t OldCode, uint8_t& FirstByte) {
    uint32_t count = 0;
    Code = StackString(tables, Code, OldCode, FirstByte, count);
    if (!StringWalkEnded(tables, Code)) {
        tables.StackCount = static_cast<uint16_t>(count);
        ReportStackOverflow(job, tables);
        return false;
    }
    const uint16_t* stack = tables.DecodeStack.get();
    FirstByte = tables.CodeTable[Code].Suffix;
    OutputByte(job, FirstByte);
    while (count > 0) OutputByte(job, static_cast<uint8_t>(stack[--count]));
    tables.StackCount = 0;
    return true;
}

// Reads and drops the rest of the entry's compressed data.
void DropRest(TUnzipJob& job) {
    while (ReadBits(job, 8) != -1) continue;
}

}  // namespace

void Unshrink(TUnzipJob& job) {
    TShrinkTables tables;
    // The tables come before the first bit is read, so the whole entry can
    // still be skipped.
    if (!AllocShrinkTables(tables)) {
        ReportError(job, NoMemoryMessage);
        GiveUpEntry(job);
        return;
    }
    UnshrinkData(job, tables);
}

void UnshrinkData(TUnzipJob& job, TShrinkTables& tables) {
    uint8_t codeSize = FirstCodeSize;
    int32_t code = ReadBits(job, codeSize);
    if (code == -1) return;
    // Valid data starts with a literal; whatever comes first is output as one.
    uint8_t firstByte = static_cast<uint8_t>(code);
    OutputByte(job, firstByte);
    int16_t oldCode = static_cast<int16_t>(code);

    // Every pass reads at least one code, and a -1 from the bit reader ends
    // the loop (an escape's missing sub-code is reported first), so the loop
    // cannot run on without consuming input.
    for (;;) {
        DecodeCodesInBulk(job, tables, codeSize, oldCode, firstByte);
        code = ReadBits(job, codeSize);
        if (code == -1) return;
        if (code == EscapeCode) {
            const int32_t subCode = ReadBits(job, codeSize);
            if (subCode == WidenSubCode) {
                if (codeSize < MaxCodeSize) ++codeSize;
            } else if (subCode == PartialClearSubCode) {
                PartialClear(tables);
            } else {
                ReportError(job, BadSubCodeMessage);
            }
            continue;
        }
        // Only codes wider than 13 bits reach past the table. Data that has
        // widened its codes that far is damaged beyond repair, so decoding
        // ends here with one message rather than one per code, and the CRC
        // check reports the damage. The rest of the data is read and
        // dropped, so that the next header is found where it belongs.
        if (code >= ShrinkCodeCount) {
            ReportError(job, BadCodeMessage);
            DropRest(job);
            return;
        }
        if (!OutputString(job, tables, code, oldCode, firstByte)) return;
        AddCode(tables, oldCode, firstByte);
        oldCode = static_cast<int16_t>(code);
    }
}
