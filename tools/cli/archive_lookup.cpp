#include "tools/cli/archive_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tqunzip {

namespace {

bool ReadableFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

}  // namespace

std::optional<std::string> FindArchive(const std::string& Name) {
    for (const std::string& candidate : {Name, Name + ".zip", Name + ".ZIP"})
        if (ReadableFile(candidate)) return candidate;
    return std::nullopt;
}

}  // namespace tqunzip
