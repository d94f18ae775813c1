/*
 * Resolves a name to readable regular files. The name itself is tried first, then its glob matches
 * if it holds a wildcard, otherwise the name with .zip or .ZIP added. Finding nothing gives an
 * empty result, not an error.
 */
#include "tools/cli/archive_lookup.h"

#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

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

// The readable files that Pattern matches, sorted by glob.
std::vector<std::string> MatchedFiles(const std::string& pattern) {
    glob_t found{};
    // Frees glob's list on both returns; the zeroed struct keeps that valid when glob fails early.
    const std::unique_ptr<glob_t, void (*)(glob_t*)> release(&found, ::globfree);
    std::vector<std::string> files;
    if (::glob(pattern.c_str(), 0, nullptr, &found) != 0) return files;
    for (std::size_t k = 0; k < found.gl_pathc; ++k)
        if (ReadableFile(found.gl_pathv[k])) files.emplace_back(found.gl_pathv[k]);
    return files;
}

}  // namespace

std::optional<std::string> FindArchive(const std::string& Name) {
    for (const std::string& candidate : {Name, Name + ".zip", Name + ".ZIP"})
        if (ReadableFile(candidate)) return candidate;
    return std::nullopt;
}

bool HasWildcards(const std::string& Name) { return Name.find_first_of("*?[") != std::string::npos; }

std::vector<std::string> FindArchives(const std::string& Name) {
    // Must come before the wildcard test, so that an existing file named "a[1].zip" is taken
    // literally and not as a pattern matching "a1.zip".
    if (ReadableFile(Name)) return {Name};
    if (HasWildcards(Name)) return MatchedFiles(Name);
    if (const std::optional<std::string> found = FindArchive(Name)) return {*found};
    return {};
}

}  // namespace tqunzip
