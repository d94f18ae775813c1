// tqunzip: the extractor on the command line.
//
//   tqunzip [-p] [-q] ARCHIVE [DESTDIR] [FILESPEC...]
//
// Exit status: 0 nothing reported, 1 messages reported, 2 the extraction
// was ended by a failure, 64 usage error.
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "dialog.h"
#include "tqZip.h"

namespace {

constexpr int ExitReported = 1;
constexpr int ExitFailed = 2;
constexpr int ExitUsage = 64;
constexpr int ProgressWidth = 40;

const char* const UsageText =
    "usage: tqunzip [-p] [-q] ARCHIVE [DESTDIR] [FILESPEC...]\n"
    "Extracts the entries of a PKZIP 1.x archive (stored, shrunk, reduced,\n"
    "imploded) that the file specifications select (all of the root when none\n"
    "is given) into DESTDIR, checking each against its CRC-32.\n"
    "  -p         draw each entry's progress on standard error (on a terminal)\n"
    "  -q         do not print the messages\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

struct Options {
    bool Progress = false;
    bool Quiet = false;
    std::vector<std::string> Arguments;
};

// Draws one line of progress, redrawn only when the percentage changes.
class ProgressBar {
public:
    void Show(int16_t percent) {
        if (percent == last_) return;
        if (percent < last_) std::cerr << '\n';
        last_ = percent;
        const int filled = percent * ProgressWidth / 100;
        std::cerr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
                  << std::string(static_cast<std::size_t>(ProgressWidth - filled), ' ') << "] " << percent << "%"
                  << std::flush;
    }
    void Finish() {
        if (last_ >= 0) std::cerr << '\n';
        last_ = -1;
    }

private:
    int16_t last_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--help") {
            std::cout << UsageText;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "tqunzip 1.0\n";
            return 0;
        }
        if (arg == "-p") options.Progress = true;
        else if (arg == "-q") options.Quiet = true;
        else if (arg.size() > 1 && arg[0] == '-') {
            std::cerr << UsageText;
            return ExitUsage;
        } else options.Arguments.push_back(arg);
    }
    if (options.Arguments.empty()) {
        std::cerr << UsageText;
        return ExitUsage;
    }

    int reported = 0;
    ProgressBar bar;
    auto print = [&](const std::string& text) {
        ++reported;
        if (options.Quiet) return;
        bar.Finish();
        std::cerr << text << '\n';
    };
    platform::SetDialogFunction(
        [&](const std::string& text, platform::DialogKind, platform::DialogButton, int) { print(text); });

    TUnZip unzip(nullptr);
    unzip.SetArcName(options.Arguments[0]);
    if (options.Arguments.size() > 1) unzip.SetExtrPath(options.Arguments[1]);
    std::string files;
    for (std::size_t k = 2; k < options.Arguments.size(); ++k) {
        if (!files.empty()) files += '\x01';
        files += options.Arguments[k];
    }
    unzip.SetFiles(files);
    unzip.OnError = [&](TObject*, const std::string& message) { print(message); };
    if (options.Progress && ::isatty(STDERR_FILENO))
        unzip.OnProgress = [&](TObject*, int16_t percent) { bar.Show(percent); };

    const bool completed = unzip.Extract();
    bar.Finish();
    if (!completed) return ExitFailed;
    return reported > 0 ? ExitReported : 0;
}
