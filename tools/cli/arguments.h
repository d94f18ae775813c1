// The command line as tqunzip takes it, in the habits of unzip:
//
//   tqunzip [OPTIONS] ARCHIVE [MEMBER...] [-x MEMBER...] [-d DIR]
//
// Options may stand before or after the archive; single-letter options may
// be bundled ("-qo"); "-d" takes the rest of its word or the next word;
// "-x" makes the following words exclusions up to the next option; "--"
// ends the options.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tqunzip {

enum class TMode { Extract, List, Test, Pipe, Comment };
enum class TOverwrite { Ask, Always, Never };

struct TArguments {
    TMode Mode = TMode::Extract;
    bool Json = false;                       // -l or -t as one JSON document
    TOverwrite Overwrite = TOverwrite::Ask;  // -o: Always, -n: Never
    bool Quiet = false;                      // -q
    bool Help = false;                       // -h, --help
    bool Version = false;                    // --version
    std::string Archive;                     // the first word that is not an option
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
