// One entry's data decoded from bytes held in memory, with no file touched:
// for tests, fuzzing and benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "unzip/decode/decode_end.h"
#include "unzip/decode/decoder_params.h"
#include "unzip/messages/messages.h"
#include "unzip/zip/format.h"

namespace tqzip {

class TEntryDecoder;

// What decoding one entry gave.
struct TDecodedEntry {
    std::vector<uint8_t> Output;    // every byte output
    std::vector<TMessage> Messages;  // in the order reported
    std::vector<int16_t> Progress;  // every event's value, when events were asked for
    int64_t Consumed = 0;           // compressed bytes consumed
    std::optional<TDecodeEnd> End;  // how the decoder ended; none when the entry was not decoded
    bool BudgetReached = false;     // the output went past the budget, and decoding stopped there
};

// No bound on the output but the decoder's own.
constexpr std::size_t NoOutputBudget = std::numeric_limits<std::size_t>::max();

// Decodes an entry whose header is Header and whose compressed data are
// Data[0 .. Size), as the walk decodes a selected entry named "E.BIN" (which
// names it in a CRC message). With Events, an event fires for every
// compressed byte, which sends every item down the plain road; without,
// the bulk road takes what it can. With LaterMethods, deflated entries are
// decoded too. With an OutputBudget, decoding stops once the output passes
// it (BudgetReached, no End), and Output holds its first OutputBudget bytes:
// a few bytes of shrunk data can expand to megabytes, which a fuzzer need
// not produce to test the decoder.
TDecodedEntry DecodeEntryBytes(const TLocalHeader& Header, const uint8_t* Data, std::size_t Size, bool Events,
                               bool LaterMethods = false, std::size_t OutputBudget = NoOutputBudget);
// The same for an entry of CompressedSize bytes and the stored CRC Crc32,
// whose decoder is given Params (an output limit other than the declared
// size among them).
TDecodedEntry DecodeEntryBytes(const TDecoderParams& Params, int64_t CompressedSize, uint32_t Crc32,
                               const uint8_t* Data, std::size_t Size, bool Events,
                               std::size_t OutputBudget = NoOutputBudget);
// The same with Decoder, made ready for the entry (see TEntryDecoder::Reuse):
// a caller that decodes many entries keeps its tables from one to the next.
TDecodedEntry DecodeEntryBytes(TEntryDecoder& Decoder, int64_t CompressedSize, uint32_t Crc32, const uint8_t* Data,
                               std::size_t Size, bool Events, std::size_t OutputBudget = NoOutputBudget);

}  // namespace tqzip
