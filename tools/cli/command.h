// One run of tqunzip: the command's words in, the exit status out. The
// output goes to the process's standard output and error.
#pragma once

#include <string>
#include <vector>

#include "tools/cli/language.h"

namespace tqunzip {

// Which of the standard streams are terminals.
struct TTerminals {
    bool Input = false;  // standard input: someone may answer a question
    bool Error = false;  // standard error: a progress bar can be drawn
};

int RunCommand(const std::vector<std::string>& Words, TLanguage Language, TTerminals Terminals);

}  // namespace tqunzip
