/*
 * Splits a command into the job's archive name, destination folder and file specifications. The
 * first token names the archive. Each later one is trimmed and looked up on disk: an existing
 * folder becomes the destination, and everything else is kept as a specification. A command
 * without tokens leaves the job as it was; otherwise the destination and specifications of an
 * earlier command are dropped before the new ones are read.
 */
#include "job.h"
#include "file_search.h"
#include "tqStr.h"

namespace tqzip {

namespace {

const TCharSet CommandDelimiters = CharSetOf("\x01");

// An upper-case drive letter and a colon, nothing more: "C:".
bool IsDriveToken(const std::string& t) { return t.size() == 2 && t[0] >= 'A' && t[0] <= 'Z' && t[1] == ':'; }

}  // namespace

bool ParseCommand(TUnzipJob& job, const std::string& Command) {
    const int32_t tokens = CountTokens(Command, CommandDelimiters);
    if (tokens == 0) {
        job.Report({TMessageId::BadCommand});
        return false;
    }
    job.ArchiveName = UpperCaseText(TokenAt(1, Command, CommandDelimiters));
    if (job.ArchiveName.find('.') == std::string::npos) job.ArchiveName += ".ZIP";
    job.FileSpecCount = 0;
    job.DestDir.clear();

    for (int32_t k = 2; k <= tokens; ++k) {
        std::string t = TrimBoth(TokenAt(k, Command, CommandDelimiters));
        if (!t.empty() && t.back() == '\\') t.pop_back();
        // A token of blanks or a lone "\" names nothing: it is passed over.
        if (t.empty()) continue;
        // The trailing backslash is already gone here, so both "C:" and "C:\" arrive as "C:" and
        // give "C:\", without a disk lookup.
        if (k == 2 && IsDriveToken(t)) {
            job.DestDir = t + "\\";
            continue;
        }
        std::optional<platform::SearchResult> found = platform::FindFirst(t);
        if (found && found->IsFolder) {
            job.DestDir = t;
            if (job.DestDir.back() != '\\') job.DestDir += '\\';
        } else if (job.FileSpecCount < MaxFileSpecs) {
            job.FileSpecs[++job.FileSpecCount] = t;
        }
    }
    if (job.FileSpecCount == 0) {
        job.FileSpecs[1] = "*.*";
        job.FileSpecCount = 1;
    }
    return true;
}

}  // namespace tqzip
