// A run of tqunzip on several threads held to a run on one: the same files
// with the same bytes, modes and times, the same standard output and error,
// and the same exit status.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/tools/cli_run.h"

namespace cli_testing {

struct Outcome {
    CliResult Result;
    // Every file, folder and link under the run's "out" with its mode, its
    // modification time (none for a folder) and what it holds.
    std::map<std::string, std::string> Tree;
};

// Runs tqunzip with Arguments in a folder Box of its own that holds a copy
// of Archive and whatever Before leaves there.
Outcome RunInBox(const std::string& Box, const std::string& Archive, const std::vector<std::string>& Arguments,
                 const std::function<void()>& Before = {});

// Leaves out the modification time of Path, for a file that is written up
// to the moment a run fails (a full disk), whose time differs between runs.
void ForgetTime(Outcome& Run, const std::string& Path);

void ExpectSameOutcome(const Outcome& One, const Outcome& Many);

}  // namespace cli_testing
