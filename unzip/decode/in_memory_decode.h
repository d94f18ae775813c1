// One entry's data decoded from bytes held in memory, with no file touched:
// for tests, fuzzing and benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "unzip/messages/messages.h"
#include "unzip/zip/format.h"

namespace tqzip {

// What decoding one entry gave.
struct TDecodedEntry {
    std::vector<uint8_t> Output;    // every byte output
    std::vector<TMessage> Messages;  // in the order reported
    std::vector<int16_t> Progress;  // every event's value, when events were asked for
    int32_t Consumed = 0;           // compressed bytes consumed
};

// Decodes an entry whose header is Header and whose compressed data are
// Data[0 .. Size), as the walk decodes a selected entry named "E.BIN" (which
// names it in a CRC message). With Events, an event fires for every
// compressed byte, which sends every item down the plain road; without,
// the bulk road takes what it can.
TDecodedEntry DecodeEntryBytes(const TLocalHeader& Header, const uint8_t* Data, std::size_t Size, bool Events);

}  // namespace tqzip
