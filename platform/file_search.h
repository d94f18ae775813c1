// The first directory entry that matches a path pattern.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct SearchResult {
    std::string Name;  // the entry's own name, without its folder
    bool IsFolder;     // a folder rather than an ordinary file
};

// The first folder or ordinary file that matches Pattern. Its last
// component may hold "*" (any run) and "?" (any one character), compared
// regardless of letter case; among the names that a wildcard matches,
// hidden ones (starting with a dot) are passed over, and the names are tried
// in byte order. A pattern without wildcards names one path and is looked up
// directly, so ".", ".." and a folder path are found as folders.
std::optional<SearchResult> FindFirst(const std::string& pattern);

}  // namespace platform
