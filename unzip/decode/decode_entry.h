// One entry's data decoded from its source into its sink, by the decoder of
// its method, and checked against its CRC-32.
#pragma once

#include <string>
#include <variant>

#include "unzip/decode/bzip2_decode.h"
#include "unzip/decode/decode_end.h"
#include "unzip/decode/decoder_params.h"
#include "unzip/decode/entry_sink.h"
#include "unzip/decode/entry_source.h"
#include "unzip/decode/explode.h"
#include "unzip/decode/inflate.h"
#include "unzip/decode/lzma_decode.h"
#include "unzip/decode/output_target.h"
#include "unzip/decode/unreduce.h"
#include "unzip/decode/unshrink.h"
#include "unzip/decode/xz_decode.h"
#include "unzip/decode/zstd_decode.h"
#include "unzip/messages/messages.h"

namespace tqzip {

// What an entry's messages name it by.
struct TEntryNames {
    std::string ArchiveName;  // the archive, as the command named it
    std::string EntryName;    // the entry's name as stored
    std::string OutputPath;   // where its output goes
};

// The tables of whichever decoder the entry's method needs: for the later
// methods, the state of the library that decodes them.
using TDecoderTables = std::variant<std::monostate, TShrinkTables, TReduceTables, TExplodeTables, TInflateState,
                                    TBzip2State, TLzmaState, TZstdState, TXzState>;

enum class TDecoderReadiness {
    Ready,          // the decoder can run
    UnknownMethod,  // no decoder for the method
    NoMemory,       // the decoder's tables cannot be had
    Encrypted,      // the data are encrypted (refused only with LaterMethods)
};

// The decoder of one entry, prepared before anything of the entry is
// written: an entry that will not be decoded never touches its output.
class TEntryDecoder {
public:
    // Obtains the tables (a window among them) that the entry's method
    // needs. With LaterMethods, deflated, bzip2, LZMA, zstd and xz entries
    // are decoded and encrypted ones refused by name.
    explicit TEntryDecoder(const TDecoderParams& Params);
    TEntryDecoder(const TEntryDecoder&) = delete;
    TEntryDecoder& operator=(const TEntryDecoder&) = delete;

    // Makes the decoder ready for another entry, as the constructor does,
    // keeping the tables it has where Params's method uses the same (those
    // of shrunk entries: 255 KiB that need not be obtained again).
    void Reuse(const TDecoderParams& Params);

    TDecoderReadiness Readiness() const { return readiness_; }
    const TDecoderParams& Params() const { return params_; }
    // The message that says why the entry is not decoded (not Ready).
    TMessage Refusal(const TEntryNames& Names) const;
    // Decodes the entry standing at Source into Sink (both started for it)
    // and says how the decoder ended. Each decoder stops by its own end test
    // (an entry of a later method at the end of its stream, or at the
    // parameters' OutputLimit), and compressed bytes that it leaves unread
    // stay unread.
    // Assumes Ready.
    TDecodeEnd Decode(TEntrySource& Source, TEntrySink& Sink, const TEntryNames& Names, const TReporter& Report);

private:
    TDecoderParams params_;
    TDecoderTables tables_;
    TDecoderReadiness readiness_;
};

// What decoding an entry's data gave.
struct TDecodeResult {
    TDecodeEnd End;  // how the decoder ended
    uint32_t Crc;    // the CRC-32 of the output
};

// Decodes the entry standing at Source into Target, through Sink (whose
// buffer is obtained), and writes out what is left in the buffer. Assumes
// Ready.
TDecodeResult DecodeEntryData(TEntryDecoder& Decoder, TEntrySource& Source, TEntrySink& Sink, TOutputTarget& Target,
                              const TEntryNames& Names, const TReporter& Report);

// Reports a CRC mismatch between the stored CRC and the computed one.
void CheckCrc(const TEntryNames& Names, uint32_t Stored, uint32_t Computed, const TReporter& Report);

}  // namespace tqzip
