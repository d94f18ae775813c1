#include "tools/cli/folder_place.h"

#include <sys/stat.h>

#include <cerrno>

#include "unzip/messages/io_messages.h"

namespace tqzip {

namespace {

// The folder part of Path, without its last "/"; empty when it has none.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

bool TFolderPlace::Open(const std::string& Path, const TReporter& Report) {
    struct stat st;
    const bool exists = ::lstat(Path.c_str(), &st) == 0;
    // A folder of that name is never removed for a file.
    if (exists && S_ISDIR(st.st_mode)) {
        Report({TMessageId::AccessDenied});
        return false;
    }
    if (wanted_ && !wanted_(exists ? std::optional<std::time_t>(st.st_mtime) : std::nullopt)) return false;
    platform::MakeFolders(FolderOf(Path));
    if (!CheckIO(Report)) return false;
    if (exists) {
        if (ask_(Path) == TExistingFile::Keep) return false;
        // Removing first replaces a link itself rather than writing where it points.
        platform::RemoveFile(Path);
        if (!CheckIO(Report)) return false;
    }
    file_.CreateNew(Path);
    return CheckIO(Report);
}

void TFolderPlace::Close(uint32_t DosDateTime, const TReporter& Report) { CloseOutputFile(file_, DosDateTime, Report); }

void TFolderPlace::MakeFolder(const std::string& Path, const TReporter& Report) {
    struct stat st;
    if (wanted_ && ::lstat(Path.c_str(), &st) != 0 && !wanted_(std::nullopt)) return;
    platform::MakeFolders(Path);
    CheckIO(Report);
}

bool MakeDestination(const std::string& Folder, const TReporter& Report) {
    platform::MakeFolders(Folder);
    const uint16_t code = platform::IOResult();
    if (code == 0) return true;
    Report({TMessageId::DestinationNotCreated, Folder, {}, code});
    return false;
}

}  // namespace tqzip
