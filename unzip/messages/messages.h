// Every message the extractor reports, each once: what happened is a
// TMessage (a kind and its details), and its text is made only where it is
// shown, so that callers can also act on the kind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tqzip {

enum class TMessageId {
    BadCommand,        // the extraction command holds no token
    DamagedHeader,     // a record does not start with a local header signature; Text: the archive
    BadName,           // an over-long name or extra field, or a name that would leave the destination
    FileNotFound,      // result code 2
    PathNotFound,      // result code 3
    AccessDenied,      // result code 5
    DiskFull,          // result code 101
    IoError,           // any other result code; Number: the code
    UnknownMethod,     // a method without a decoder; Text: the archive, Text2: the entry name
    CrcMismatch,       // Text: the output path, Number: the stored CRC, Number2: the computed one
    ShrinkNoMemory,    // unshrinking's tables cannot be had
    ShrinkBadSubCode,  // an escape followed by neither 1 nor 2
    ShrinkBadCode,     // a code past the 8192 of the table
    ShrinkStackFull,   // a chain of codes longer than the stack; Number: the stack count
    ReduceNoMemory,    // unreducing's tables cannot be had
    ImplodeNoMemory,   // exploding's tables cannot be had
    ImplodeBadTree,    // a tree description that does not make a tree
    ImplodeBadCode,    // a code that leads to an empty place of a tree
    // Reported only with TExtractOptions::LaterMethods:
    Encrypted,           // an encrypted entry, passed over; Text: the entry name
    UnsupportedMethod,   // a method without a decoder; Text: the entry name, Number: the method
    DecoderNoMemory,     // a library decoder's state cannot be had; Text: the entry name
    DataDamaged,         // a library decoder refused the data; Text: the entry name, Text2: its own words
    SizeCeiling,         // an entry of unknown size reached the ceiling; Text: the entry name, Number: the ceiling
    DescriptorMismatch,  // a data descriptor that disagrees with the data; Text: the entry name
    Undelimited,         // an entry whose end cannot be found; the walk ends; Text: the entry name

    // Reported only by runs that drive the job directly (the command line).
    UnsafeName,              // a name that would leave the destination; Text: the name
    UnusableName,            // a name no file can take (empty, a zero byte, cut short, too long a part); Text: the name
    ExtraBytes,              // bytes before the archive that its offsets do not count; Text: the archive,
                             // Text2: how many
    EmptyArchive,            // a central directory of no entries; Text: the archive
    NoCentralDirectory,      // no usable central directory: the local headers are read instead; Text: the archive
    HeaderMismatch,          // a local header that disagrees with its central record; Text: the entry name,
                             // Text2: the fields that differ
    OverlappedEntry,         // an entry whose data overlap another's; the walk ends; Text: the entry name
    EntryTooLarge,           // an entry larger than the extractor handles; Text: the entry name
    FileKept,                // an existing file left as it was, without being asked to; Text: its path
    LinkOnPath,              // a link where the entry's path needs a folder; nothing is written through it; Text: the name
    LinkLeavesDestination,   // a link entry whose target is absolute or leads outside the destination;
                             // Text: the name, Text2: the target
    NotMatched,              // a member pattern that selects no entry; Text: the pattern
    ExcludedNotMatched,      // an exclusion pattern that matches no entry; Text: the pattern
    ArchiveNotFound,         // no archive under the name nor with .zip or .ZIP added; Text: the name
    DestinationNotCreated,   // Text: the destination folder, Number: the result code
    RunEnded,                // a failure ended the run; Text: what failed, Number: the result code
    Interrupted,             // the run was cancelled (TExtractOptions::Cancel); Text: the output path of the
                             // entry it cut short, if any, Number: 1 when that entry's file was removed
    TestPassed,              // the summary of a test without errors; Text: the archive
    TestFailed,              // the summary of a test with errors; Text: the archive,
                             // Number: the entries with errors, Number2: the entries tested
};

struct TMessage {
    TMessageId Id;
    std::string Text = {};
    std::string Text2 = {};
    uint32_t Number = 0;
    uint32_t Number2 = 0;
};

// Where the messages of a decoding go.
using TReporter = std::function<void(const TMessage&)>;

// The message's text as the component shows it (Czech).
std::string CzechText(const TMessage& Message);
// The same message in English, for users outside a Czech locale.
std::string EnglishText(const TMessage& Message);

// The usual name of a compression method, or its number.
std::string MethodName(uint32_t Method);

// The eight hexadecimal digits of V, most significant first, and "h":
// 0x0000ABCD gives "0000ABCDh".
std::string HexText(uint32_t V);

// The one message that bypasses the reporter: the run's buffers cannot be had.
constexpr const char* NoMemoryForBuffersText = "Not enough memory to allocate LZW data structures!";

}  // namespace tqzip
