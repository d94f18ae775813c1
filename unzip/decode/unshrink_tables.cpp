#include "platform/error.h"
#include "unzip/decode/unshrink.h"

#include <array>
#include <cstring>

namespace tqzip {

namespace {

// The code table as every entry starts it: the literals, then the escape
// and the free codes, which stand for no string.
constexpr std::array<TShrinkNode, ShrinkCodeCount> InitialCodeTable = [] {
    std::array<TShrinkNode, ShrinkCodeCount> table{};
    for (int code = 0; code < ShrinkCodeCount; ++code)
        table[code] = {NoPrefix, static_cast<uint8_t>(code < EscapeCode ? code : 0), 0};
    return table;
}();

// Codes are first handed out in ascending order from 257.
constexpr std::array<uint16_t, FreeCodeCount> InitialFreeCodes = [] {
    std::array<uint16_t, FreeCodeCount> codes{};
    for (int slot = 0; slot < FreeCodeCount; ++slot) codes[slot] = static_cast<uint16_t>(FirstStringCode + slot);
    return codes;
}();

}  // namespace

bool AllocShrinkTables(TShrinkTables& tables) {
    if (tables.CodeTable == nullptr) {
        try {
            tables.CodeTable = platform::AllocArray<TShrinkNode>(ShrinkCodeCount);
            tables.FreeCodes = platform::AllocArray<uint16_t>(FreeCodeCount);
            tables.DecodeStack = platform::AllocArray<uint16_t>(ShrinkCodeCount);
            tables.History = platform::AllocArray<uint8_t>(HistorySize);
            tables.ChildCounts = platform::AllocArray<uint16_t>(ShrinkCodeCount);
            tables.KeptLengths = platform::AllocArray<uint16_t>(ShrinkCodeCount);
        } catch (const platform::EOutOfMemory&) {
            tables = TShrinkTables{};
            return false;
        }
    }
    // The decoder writes DecodeStack and History before it reads them, so
    // only the code table, the free codes, the counts and the lengths start
    // anew, copied or zeroed whole: under the sanitizers that costs a
    // fraction of storing node by node.
    std::memcpy(tables.CodeTable.get(), InitialCodeTable.data(), sizeof InitialCodeTable);
    std::memcpy(tables.FreeCodes.get(), InitialFreeCodes.data(), sizeof InitialFreeCodes);
    std::memset(tables.ChildCounts.get(), 0, ShrinkCodeCount * sizeof(uint16_t));
    std::memset(tables.KeptLengths.get(), 0, ShrinkCodeCount * sizeof(uint16_t));
    tables.StackCount = 0;
    return true;
}

uint16_t PartialClear(TShrinkTables& tables) {
    TShrinkNode* table = tables.CodeTable.get();
    uint16_t* childCounts = tables.ChildCounts.get();
    uint16_t* keptLengths = tables.KeptLengths.get();
    uint16_t* stack = tables.DecodeStack.get();
    // The leaves, and the codes that are free already, are collected first:
    // a code whose last child goes in this pass stays, so one clear removes
    // one level of leaves. (Every code is stored, and only the collected
    // ones are counted; the stack has room for all 7935.)
    uint16_t count = 0;
    for (int code = FirstStringCode; code < ShrinkCodeCount; ++code) {
        stack[count] = static_cast<uint16_t>(code);
        count = static_cast<uint16_t>(count + (childCounts[code] == 0));
    }

    // Popping hands the highest code the last slot, so the free slots end up
    // in ascending order and the lowest freed code is reused first.
    uint16_t* freeCodes = tables.FreeCodes.get();
    uint16_t freeIndex = ShrinkCodeCount;
    while (count > 0) {
        const uint16_t code = stack[--count];
        TShrinkNode& node = table[code];
        if (node.Prefix != NoPrefix) --childCounts[node.Prefix];
        node = {NoPrefix, 0, 0};
        keptLengths[code] = 0;
        --freeIndex;
        freeCodes[freeIndex - FirstStringCode] = code;
    }
    tables.StackCount = 0;
    return freeIndex;
}

}  // namespace tqzip
