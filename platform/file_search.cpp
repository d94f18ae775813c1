/*
 * Looks up one path or scans one folder for the first match. FindFirst maps the pattern with
 * SystemPath, splits off the last part, and either classifies that path directly or tries the
 * matching names in sorted order.
 */
#include "platform/file_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/path.h"
#include "text/glob_match.h"
#include "text/tqStr.h"

namespace platform {

namespace {

// A name of the folder against the pattern's last part, letters compared
// through upper-casing, one byte a character.
bool NameMatches(const std::string& pattern, const std::string& name) {
    return GlobMatch(
        pattern, name, [](char p, char n) { return UpCaseLetter(p) == UpCaseLetter(n); },
        [](const std::string&, std::size_t at) { return at + 1; });
}

// stat follows links, so a link counts as what it points to. A dangling link, a device or a pipe
// gives nothing.
std::optional<SearchResult> Classify(const std::string& path, const std::string& name) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    if (S_ISDIR(st.st_mode)) return SearchResult{name, true};
    if (S_ISREG(st.st_mode)) return SearchResult{name, false};
    return std::nullopt;
}

}  // namespace

std::optional<SearchResult> FindFirst(const std::string& pattern) {
    std::optional<std::string> mapped = SystemPath(pattern);
    if (!mapped || mapped->empty()) return std::nullopt;
    std::string path = *mapped;
    while (path.size() > 1 && path.back() == '/') path.pop_back();

    std::string::size_type slash = path.rfind('/');
    // The slash stays with the folder, so "/a*" searches "/" and folder + name is a full path.
    // Wildcards in this part are not expanded.
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    if (last.find_first_of("*?") == std::string::npos) return Classify(path, last);

    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string name = entry->d_name;
        // The dot test also drops the entries "." and "..".
        if (!name.empty() && name[0] != '.' && NameMatches(last, name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    // A matching name that is neither folder nor ordinary file is passed over for the next one.
    for (const std::string& name : names)
        if (std::optional<SearchResult> found = Classify(folder + name, name)) return found;
    return std::nullopt;
}

}  // namespace platform
