// One entry's data decoded from its source into its sink, by the decoder of
// its method, and checked against its CRC-32.
#pragma once

#include <string>
#include <variant>

#include "entry_sink.h"
#include "entry_source.h"
#include "explode.h"
#include "format.h"
#include "messages.h"
#include "unreduce.h"
#include "unshrink.h"

namespace tqzip {

// What an entry's messages name it by.
struct TEntryNames {
    std::string ArchiveName;  // the archive, as the command named it
    std::string EntryName;    // the entry's name as stored
    std::string OutputPath;   // where its output goes
};

// The tables of whichever decoder the entry's method needs.
using TDecoderTables = std::variant<std::monostate, TShrinkTables, TReduceTables, TExplodeTables>;

enum class TDecoderReadiness {
    Ready,          // the decoder can run
    UnknownMethod,  // no decoder for the method
    NoMemory,       // the decoder's tables cannot be had
};

// Obtains the tables, and the window in Sink, that Header's method needs.
TDecoderReadiness PrepareDecoder(const TLocalHeader& Header, TEntrySink& Sink, TDecoderTables& Tables);

// Decodes the entry standing at Source into Sink (both started for it) and
// reports a CRC mismatch. An entry whose decoder cannot be prepared is
// reported and its data skipped, with no CRC message. Compressed bytes that
// a decoder leaves unread stay unread. The window is released on return.
void DecodeEntry(TEntrySource& Source, TEntrySink& Sink, const TLocalHeader& Header, const TEntryNames& Names,
                 const TReporter& Report);

// Reports the platform's result code of the last file operation as a
// message; true when it was 0. Reading the code resets it.
bool CheckIO(const TReporter& Report);

}  // namespace tqzip
