#include "error.h"
#include "unshrink.h"

TShrinkTables::~TShrinkTables() { FreeShrinkTables(*this); }

bool AllocShrinkTables(TShrinkTables& tables) {
    try {
        tables.CodeTable = platform::AllocArray<TShrinkNode>(ShrinkCodeCount);
    } catch (const platform::EOutOfMemory&) {
        return false;
    }
    for (int code = 0; code < ShrinkCodeCount; ++code)
        tables.CodeTable[code] = {NoPrefix, static_cast<uint8_t>(code < EscapeCode ? code : 0), 0};

    try {
        tables.FreeCodes = platform::AllocArray<uint16_t>(FreeCodeCount);
    } catch (const platform::EOutOfMemory&) {
        tables.CodeTable.reset();
        return false;
    }
    // Codes are first handed out in ascending order from 257.
    for (int slot = 0; slot < FreeCodeCount; ++slot) tables.FreeCodes[slot] = static_cast<uint16_t>(FirstStringCode + slot);
    tables.FreeCodeIndex = FirstStringCode;

    try {
        tables.DecodeStack = platform::AllocArray<uint16_t>(ShrinkCodeCount);
    } catch (const platform::EOutOfMemory&) {
        tables.CodeTable.reset();
        tables.FreeCodes.reset();
        return false;
    }
    tables.StackCount = 0;
    return true;
}

void FreeShrinkTables(TShrinkTables& tables) noexcept {
    tables.CodeTable.reset();
    tables.FreeCodes.reset();
    tables.DecodeStack.reset();
}

void AddCode(TShrinkTables& tables, int16_t Prefix, uint8_t Suffix) {
    if (tables.FreeCodeIndex >= ShrinkCodeCount) return;
    const uint16_t code = tables.FreeCodes[tables.FreeCodeIndex - FirstStringCode];
    ++tables.FreeCodeIndex;
    TShrinkNode& node = tables.CodeTable[code];
    node.Prefix = Prefix;
    node.Suffix = Suffix;
    ++tables.CodeTable[Prefix].ChildCount;
}

void PartialClear(TShrinkTables& tables) {
    // The leaves, and the codes that are free already, are collected first:
    // a code whose last child goes in this pass stays, so one clear removes
    // one level of leaves.
    tables.StackCount = 0;
    for (int code = FirstStringCode; code < ShrinkCodeCount; ++code)
        if (tables.CodeTable[code].ChildCount == 0) tables.DecodeStack[tables.StackCount++] = static_cast<uint16_t>(code);

    // Popping hands the highest code the last slot, so the free slots end up
    // in ascending order and the lowest freed code is reused first.
    tables.FreeCodeIndex = ShrinkCodeCount;
    while (tables.StackCount > 0) {
        const uint16_t code = tables.DecodeStack[--tables.StackCount];
        TShrinkNode& node = tables.CodeTable[code];
        if (node.Prefix != NoPrefix) --tables.CodeTable[node.Prefix].ChildCount;
        node = {NoPrefix, 0, 0};
        --tables.FreeCodeIndex;
        tables.FreeCodes[tables.FreeCodeIndex - FirstStringCode] = code;
    }
}
