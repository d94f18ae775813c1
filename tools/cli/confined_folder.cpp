/*
 * Walks a relative path down from the destination, one part at a time, opening each folder
 * relative to the descriptor of the one before. OpenBelow keeps just the current folder open in a
 * TOpenFolder, whose destructor and move assignment close the descriptors no longer needed. On
 * failure the result holds no open folder, but either the link flag or an errno.
 */
#include "tools/cli/confined_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tqzip {

namespace {

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool IsLink(int folder, const std::string& name) {
    struct stat st;
    return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

TOpenFolder::~TOpenFolder() {
    if (fd_ >= 0) ::close(fd_);
}

TOpenFolder& TOpenFolder::operator=(TOpenFolder&& Other) noexcept {
    if (this != &Other) {
        // The folder held so far is closed here, which is how each step of OpenBelow lets go of
        // the parent.
        if (fd_ >= 0) ::close(fd_);
        fd_ = Other.fd_;
        Other.fd_ = -1;
    }
    return *this;
}

TFolderOpening OpenBelow(const std::string& Destination, const std::string& Relative, bool Make) {
    TFolderOpening result;
    TOpenFolder folder(::open(Destination.empty() ? "." : Destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen()) {
        result.Error = errno;
        return result;
    }
    for (std::size_t start = 0; start < Relative.size();) {
        const std::size_t slash = std::min(Relative.find('/', start), Relative.size());
        const std::string part = Relative.substr(start, slash - start);
        start = slash + 1;
        // Doubled, leading and trailing slashes give empty parts: "a//b/" opens a, then b.
        if (part.empty()) continue;
        int fd = ::openat(folder.Descriptor(), part.c_str(), FolderFlags);
        if (fd < 0 && errno == ENOENT && Make) {
            // Made with the mode of a new folder; one made meanwhile by
            // someone else is opened like any other.
            if (::mkdirat(folder.Descriptor(), part.c_str(), 0777) != 0 && errno != EEXIST) {
                result.Error = errno;
                return result;
            }
            fd = ::openat(folder.Descriptor(), part.c_str(), FolderFlags);
        }
        if (fd < 0) {
            // Saved first, because the fstatat in IsLink may overwrite errno.
            const int error = errno;
            if (IsLink(folder.Descriptor(), part)) result.LinkOnPath = true;
            else result.Error = error;
            return result;
        }
        folder = TOpenFolder(fd);
    }
    result.Folder = std::move(folder);
    return result;
}

}  // namespace tqzip
