// tqunzip: the extractor on the command line, in the habits of unzip.
//
//   tqunzip [OPTIONS] ARCHIVE [MEMBER...] [-x MEMBER...] [-d DIR]
//
// The options, the output and the exit statuses are described by
// cli/arguments.cpp's usage text and the man page tqunzip.1.
#include <unistd.h>

#include <string>
#include <vector>

#include "tools/cli/command.h"
#include "tools/cli/interruption.h"

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    return tqunzip::RunCommand(words, tqunzip::LanguageOfEnvironment(),
                               {::isatty(STDIN_FILENO) != 0, ::isatty(STDERR_FILENO) != 0},
                               tqunzip::CatchInterruptions());
}
