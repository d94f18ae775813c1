// One run of tqunzip: the command's words in, the exit status out. The
// output goes to the process's standard output and error.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "tools/cli/language.h"

namespace tqunzip {

// Which of the standard streams are terminals.
struct TTerminals {
    bool Input = false;  // standard input: someone may answer a question
    bool Error = false;  // standard error: a progress bar can be drawn
};

// Cancel, once set, ends the run: the entry being written is removed and
// named, no further archive is read, and the status is Aborted.
int RunCommand(const std::vector<std::string>& Words, TLanguage Language, TTerminals Terminals,
               const std::atomic<bool>& Cancel);

}  // namespace tqunzip
