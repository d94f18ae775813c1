// The archive files that the command names, found as unzip finds them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tqunzip {

// Name itself, or else Name with ".zip", or else with ".ZIP" added: the
// first that is a file this program can open for reading. Nothing when
// none is.
std::optional<std::string> FindArchive(const std::string& Name);

// True when Name holds a wildcard: "*", "?" or "[".
bool HasWildcards(const std::string& Name);

// The archives Name names: the file Name when there is one; otherwise,
// when Name holds wildcards, every file it matches (as the shell matches
// file names: "*", "?", "[...]", "\" quoting the character after it; a
// leading "." only matched by a ".") in sorted order; otherwise what
// FindArchive finds. Empty when nothing is found.
std::vector<std::string> FindArchives(const std::string& Name);

}  // namespace tqunzip
