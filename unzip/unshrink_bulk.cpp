// Unshrinking in bulk: runs of codes read from a bit accumulator, their
// strings written straight into the output buffer (see bulk_decoding.h for
// what a run may take). The escape and its sub-code, codes past the table,
// and a chain that would overflow the stack are left to the road.
#include "bulk_decoding.h"
#include "unshrink.h"

void DecodeCodesInBulk(TUnzipJob& job, TShrinkTables& tables, uint8_t CodeSize, int16_t& OldCode,
                       uint8_t& FirstByte) {
    TBitAccumulator in;
    if (!StartBulkBits(job, in)) return;
    TBulkOutput out = StartBulkOutput(job);
    const TShrinkNode* const table = tables.CodeTable.get();
    uint16_t* const stack = tables.DecodeStack.get();
    const uint32_t codeMask = (1u << CodeSize) - 1;
    int16_t oldCode = OldCode;
    uint8_t firstByte = FirstByte;

    while (BulkRoom(out) > 0) {
        if (in.Held <= CodeSize) {
            RefillBulkBits(in);
            if (in.Held <= CodeSize) break;
        }
        const int32_t code = static_cast<int32_t>(in.Bits & codeMask);
        if (code == EscapeCode || code >= ShrinkCodeCount) break;

        // The string of the code, last byte first, as OutputString walks it.
        uint32_t count = 0;
        const int32_t walk = StackString(tables, code, oldCode, firstByte, count);
        if (!StringWalkEnded(tables, walk) || count + 1 > BulkRoom(out)) break;

        firstByte = table[walk].Suffix;
        *out.Out++ = firstByte;
        while (count > 0) *out.Out++ = static_cast<uint8_t>(stack[--count]);
        AddCode(tables, oldCode, firstByte);
        oldCode = static_cast<int16_t>(code);
        ConsumeBulkBits(in, CodeSize);
    }
    OldCode = oldCode;
    FirstByte = firstByte;
    EndBulkBits(job, in);
    EndBulkOutput(job, out);
}
