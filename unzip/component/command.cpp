/*
 * Fills a request from a command string: the first token gives the archive, and the later ones
 * give the destination or file specifications. Whether a later token is a folder is decided by a
 * disk lookup, so the same command can read differently once a folder of that name exists. The
 * request is changed only when the command holds a token.
 */
#include "unzip/component/request.h"

#include "platform/file_search.h"
#include "text/tqStr.h"

namespace tqzip {

namespace {

const TCharSet CommandDelimiters = CharSetOf("\x01");

// An upper-case drive letter and a colon, nothing more: "C:".
bool IsDriveToken(const std::string& t) { return t.size() == 2 && t[0] >= 'A' && t[0] <= 'Z' && t[1] == ':'; }

}  // namespace

bool ParseCommand(TUnzipRequest& Request, const std::string& Command, const TReporter& Report) {
    const int32_t tokens = CountTokens(Command, CommandDelimiters);
    if (tokens == 0) {
        Report({TMessageId::BadCommand});
        return false;
    }
    Request.ArchiveName = UpperCaseText(TokenAt(1, Command, CommandDelimiters));
    if (Request.ArchiveName.find('.') == std::string::npos) Request.ArchiveName += ".ZIP";
    Request.FileSpecCount = 0;
    Request.DestDir.clear();

    for (int32_t k = 2; k <= tokens; ++k) {
        std::string t = TrimBoth(TokenAt(k, Command, CommandDelimiters));
        if (!t.empty() && t.back() == '\\') t.pop_back();
        // A token of blanks or a lone "\" names nothing: it is passed over.
        if (t.empty()) continue;
        if (k == 2 && IsDriveToken(t)) {
            Request.DestDir = t + "\\";
            continue;
        }
        std::optional<platform::SearchResult> found = platform::FindFirst(t);
        if (found && found->IsFolder) {
            // When several tokens name folders, the last one wins.
            Request.DestDir = t;
            if (Request.DestDir.back() != '\\') Request.DestDir += '\\';
        } else if (Request.FileSpecCount < MaxFileSpecs) {
            // Slot 0 stays unused: the count is raised first, so the first specification lands in
            // slot 1 and the twentieth in slot 20, the array's last.
            Request.FileSpecs[++Request.FileSpecCount] = t;
        }
    }
    // A command that names only an archive, or an archive and a folder, selects by "*.*".
    if (Request.FileSpecCount == 0) {
        Request.FileSpecs[1] = "*.*";
        Request.FileSpecCount = 1;
    }
    return true;
}

}  // namespace tqzip
