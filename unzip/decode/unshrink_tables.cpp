#include "platform/error.h"
#include "unzip/decode/unshrink.h"

namespace tqzip {

bool AllocShrinkTables(TShrinkTables& tables) {
    try {
        tables.CodeTable = platform::AllocArray<TShrinkNode>(ShrinkCodeCount);
    } catch (const platform::EOutOfMemory&) {
        return false;
    }
    for (int code = 0; code < ShrinkCodeCount; ++code)
        tables.CodeTable[code] = {NoPrefix, static_cast<uint8_t>(code < EscapeCode ? code : 0), 0, 0, 0};

    try {
        tables.FreeCodes = platform::AllocArray<uint16_t>(FreeCodeCount);
    } catch (const platform::EOutOfMemory&) {
        tables.CodeTable.reset();
        return false;
    }
    // Codes are first handed out in ascending order from 257.
    for (int slot = 0; slot < FreeCodeCount; ++slot) tables.FreeCodes[slot] = static_cast<uint16_t>(FirstStringCode + slot);

    try {
        tables.DecodeStack = platform::AllocArray<uint16_t>(ShrinkCodeCount);
        tables.History = platform::AllocArray<uint8_t>(HistorySize);
    } catch (const platform::EOutOfMemory&) {
        tables.CodeTable.reset();
        tables.FreeCodes.reset();
        tables.DecodeStack.reset();
        return false;
    }
    tables.StackCount = 0;
    return true;
}

uint16_t PartialClear(TShrinkTables& tables) {
    TShrinkNode* table = tables.CodeTable.get();
    uint16_t* stack = tables.DecodeStack.get();
    // The leaves, and the codes that are free already, are collected first:
    // a code whose last child goes in this pass stays, so one clear removes
    // one level of leaves. (Every code is stored, and only the collected
    // ones are counted; the stack has room for all 7935.)
    uint16_t count = 0;
    for (int code = FirstStringCode; code < ShrinkCodeCount; ++code) {
        stack[count] = static_cast<uint16_t>(code);
        count = static_cast<uint16_t>(count + (table[code].ChildCount == 0));
    }

    // Popping hands the highest code the last slot, so the free slots end up
    // in ascending order and the lowest freed code is reused first.
    uint16_t* freeCodes = tables.FreeCodes.get();
    uint16_t freeIndex = ShrinkCodeCount;
    while (count > 0) {
        const uint16_t code = stack[--count];
        TShrinkNode& node = table[code];
        if (node.Prefix != NoPrefix) --table[node.Prefix].ChildCount;
        node = {NoPrefix, 0, 0, 0, 0};
        --freeIndex;
        freeCodes[freeIndex - FirstStringCode] = code;
    }
    tables.StackCount = 0;
    return freeIndex;
}

}  // namespace tqzip
