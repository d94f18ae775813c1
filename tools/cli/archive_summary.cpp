/*
 * Counts the exit statuses of a run's archives into three groups and writes a line for each group
 * that is not empty. WriteArchiveSummary does both, with EnglishLine picking the singular or
 * plural wording; the Czech lines put the count after a colon, so one wording serves any number.
 */
#include "tools/cli/archive_summary.h"

#include <string>

#include "tools/cli/exit_status.h"

namespace tqunzip {

namespace {

std::string EnglishLine(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + (count == 1 ? one : many);
}

}  // namespace

void WriteArchiveSummary(std::ostream& Out, const std::vector<int>& Statuses, TLanguage Language) {
    std::size_t ok = 0, warned = 0, failed = 0;
    // A status other than 0 and 1 counts as failed: 0, 1, 11, 0 gives 2, 1 and 1. Without statuses
    // only the empty line is written.
    for (const int s : Statuses) {
        if (s == status::Ok) ++ok;
        else if (s == status::Warning) ++warned;
        else ++failed;
    }
    const bool czech = Language == TLanguage::Czech;
    Out << '\n';
    if (ok) {
        Out << (czech ? "Bez chyb zpracované archivy: " + std::to_string(ok) + "."
                      : EnglishLine(ok, " archive was successfully processed.", " archives were successfully processed."))
            << '\n';
    }
    if (warned) {
        Out << (czech ? "Archivy s varováním, bez závažné chyby: " + std::to_string(warned) + "."
                      : EnglishLine(warned, " archive had warnings but no fatal errors.",
                                    " archives had warnings but no fatal errors."))
            << '\n';
    }
    if (failed) {
        Out << (czech ? "Archivy se závažnou chybou: " + std::to_string(failed) + "."
                      : EnglishLine(failed, " archive had fatal errors.", " archives had fatal errors."))
            << '\n';
    }
}

}  // namespace tqunzip
