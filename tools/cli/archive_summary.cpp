#include "tools/cli/archive_summary.h"

#include <string>

#include "tools/cli/exit_status.h"

namespace tqunzip {

namespace {

struct TCounts {
    std::size_t Ok = 0;
    std::size_t Warned = 0;
    std::size_t Failed = 0;
};

std::string EnglishLine(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + (count == 1 ? one : many);
}

}  // namespace

void WriteArchiveSummary(std::ostream& Out, const std::vector<int>& Statuses, TLanguage Language) {
    TCounts c;
    for (const int s : Statuses) {
        if (s == status::Ok) ++c.Ok;
        else if (s == status::Warning) ++c.Warned;
        else ++c.Failed;
    }
    const bool czech = Language == TLanguage::Czech;
    Out << '\n';
    if (c.Ok) {
        Out << (czech ? "Bez chyb zpracované archivy: " + std::to_string(c.Ok) + "."
                      : EnglishLine(c.Ok, " archive was successfully processed.", " archives were successfully processed."))
            << '\n';
    }
    if (c.Warned) {
        Out << (czech ? "Archivy s varováním, bez závažné chyby: " + std::to_string(c.Warned) + "."
                      : EnglishLine(c.Warned, " archive had warnings but no fatal errors.",
                                    " archives had warnings but no fatal errors."))
            << '\n';
    }
    if (c.Failed) {
        Out << (czech ? "Archivy se závažnou chybou: " + std::to_string(c.Failed) + "."
                      : EnglishLine(c.Failed, " archive had fatal errors.", " archives had fatal errors."))
            << '\n';
    }
}

}  // namespace tqunzip
