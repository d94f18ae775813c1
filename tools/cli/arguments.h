// The command line as tqunzip takes it, in the habits of unzip:
//
//   tqunzip [OPTIONS] ARCHIVE [MEMBER...] [-x MEMBER...] [-d DIR]
//
// Options may stand before or after the archive; single-letter options may
// be bundled ("-qo"); "-d" takes the rest of its word or the next word;
// "-x" makes the following words exclusions up to the next option; "--"
// ends the options. ARCHIVE may hold wildcards (*, ?, [...]) that name
// several archives.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tqunzip {

enum class TMode { Extract, List, Test, Pipe, Comment };
enum class TOverwrite { Ask, Always, Never };
// Which entries an extraction writes, by their date against the files there.
enum class TFreshness {
    All,      // every entry
    Update,   // -u: entries newer than their file, and those without one
    Freshen,  // -f: only entries newer than a file that is there
};

struct TArguments {
    TMode Mode = TMode::Extract;
    bool Json = false;                       // -l or -t as one JSON document
    TOverwrite Overwrite = TOverwrite::Ask;  // -o: Always, -n: Never
    TFreshness Freshness = TFreshness::All;  // -u: Update, -f: Freshen
    bool JunkPaths = false;                  // -j: every file into the destination itself
    bool LowercaseDosNames = false;          // -L: names from DOS hosts made lowercase
    bool Verbose = false;                    // -v: a listing with each entry's host, version, attributes, comment
    bool Text = false;                       // -a: CR LF to LF in text entries
    bool Quiet = false;                      // -q
    unsigned Jobs = 0;                       // --jobs N: entries decoded at once; 0: one per core
    bool Help = false;                       // -h, --help
    bool Version = false;                    // --version
    std::string Archive;                     // the first word that is not an option: a name or a pattern
    std::vector<std::string> Members;        // the words after it
    std::vector<std::string> Excludes;       // the words after -x
    std::optional<std::string> Destination;  // -d DIR
};

struct TParsedArguments {
    TArguments Arguments;
    std::string Error;  // empty when the words make a valid command
};

// Words are the command's arguments without the program's name.
TParsedArguments ParseArguments(const std::vector<std::string>& Words);

// The text of --help.
extern const char* const UsageText;

}  // namespace tqunzip
