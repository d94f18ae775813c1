#include "file_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "path.h"
#include "tqStr.h"

namespace platform {

namespace {

// Glob match of one name, letters compared through upper-casing. Only the
// pattern holds wildcards, so when a later star is reached, the choices of
// the earlier ones no longer matter: the last star is the one backtrack
// point, and it only ever moves forward. The work is at most the product of
// the two lengths, however many stars a pattern holds.
bool GlobMatch(const std::string& pattern, const std::string& name) {
    constexpr std::size_t noStar = std::string::npos;
    std::size_t p = 0, n = 0;
    std::size_t afterStar = noStar;  // the pattern position just past the last star seen
    std::size_t triedFrom = 0;       // the name position the text after that star was last tried from
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            afterStar = ++p;
            triedFrom = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || UpCaseLetter(pattern[p]) == UpCaseLetter(name[n]))) {
            ++p;
            ++n;
        } else if (afterStar != noStar) {
            p = afterStar;
            n = ++triedFrom;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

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
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    if (last.find_first_of("*?") == std::string::npos) return Classify(path, last);

    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string name = entry->d_name;
        if (!name.empty() && name[0] != '.' && GlobMatch(last, name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        if (std::optional<SearchResult> found = Classify(folder + name, name)) return found;
    return std::nullopt;
}

}  // namespace platform
