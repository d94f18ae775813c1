/*
 * Cuts blanks off the ends of a text; an all-blank text becomes empty.
 */
#include "text/tqStr.h"

namespace {
// Without the cast, accented letters would be negative where char is signed and would be trimmed
// as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::string TrimLeading(const std::string& s) {
    std::size_t first = 0;
    while (first < s.size() && IsBlank(s[first])) ++first;
    return s.substr(first);
}

std::string TrimTrailing(const std::string& s) {
    std::size_t end = s.size();
    while (end > 0 && IsBlank(s[end - 1])) --end;
    return s.substr(0, end);
}

std::string TrimBoth(const std::string& s) { return TrimLeading(TrimTrailing(s)); }
