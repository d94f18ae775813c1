// Running tqunzip as a user runs it: a process with its own arguments,
// environment and standard streams, in the current folder.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace cli_testing {

struct CliResult {
    int Status;          // the exit status; -1 when the process did not exit
    std::string Out;     // standard output
    std::string Err;     // standard error
};

struct CliRun {
    std::vector<std::string> Arguments;
    std::string Locale = "C.UTF-8";  // LC_ALL for the run: English messages unless "cs_CZ.UTF-8"
    std::string Input = {};          // standard input's bytes (never a terminal)
};

CliResult RunTqunzip(const CliRun& Run);
// With English messages and empty input.
CliResult RunTqunzip(const std::vector<std::string>& Arguments);

// The files, folders and links under Root, as paths relative to it;
// folders end in "/", and links are not followed.
std::set<std::string> TreeOf(const std::string& Root);

// Runs a peer (unzip, zip) through the shell; false when it is not installed.
bool HasProgram(const std::string& Name);

// The lines of Text, without their line ends.
std::vector<std::string> LinesOf(const std::string& Text);

}  // namespace cli_testing
