// What an extraction may do beyond the component's own behaviour. Every
// option is off by default, so a run with default options reads and writes
// exactly what the component does; the command line turns them on.
#pragma once

#include <cstdint>

namespace tqzip {

struct TExtractOptions {
    // Archives that later tools updated: deflated entries (method 8) are
    // decoded through zlib, data descriptors after the data (flag bit 3)
    // are read and checked, and encrypted entries and the other later
    // methods are refused with a message that says so, instead of being
    // taken as unknown methods or decoded as garbage.
    bool LaterMethods = false;
};

// The most output an entry whose sizes follow its data may give: its size
// is not known while it is decoded, and the extractor handles entries below
// 2 GiB.
constexpr int32_t SizesAfterDataCeiling = 0x7FFFFFFF;

}  // namespace tqzip
