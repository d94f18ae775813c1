#include "text/tqStr.h"

TCharSet CharSetOf(const std::string& members) {
    TCharSet set;
    for (char c : members) set.set(static_cast<unsigned char>(c));
    return set;
}

namespace {

bool IsDelimiter(const TCharSet& set, char c) { return set.test(static_cast<unsigned char>(c)); }

// Walks the tokens of S and stops at token N (N <= 0 walks them all).
// Returns the number of tokens walked and, through First and Length, the
// place of the last one.
int32_t WalkTokens(const std::string& s, const TCharSet& delimiters, int32_t n, std::size_t& first,
                   std::size_t& length) {
    int32_t count = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        while (pos < s.size() && IsDelimiter(delimiters, s[pos])) ++pos;
        if (pos >= s.size()) break;
        ++count;
        first = pos;
        while (pos < s.size() && !IsDelimiter(delimiters, s[pos])) ++pos;
        length = pos - first;
        if (count == n) break;
    }
    return count;
}

}  // namespace

int32_t CountTokens(const std::string& s, TCharSet delimiters) {
    std::size_t first = 0, length = 0;
    return WalkTokens(s, delimiters, 0, first, length);
}

std::string TokenAt(int32_t n, const std::string& s, TCharSet delimiters) {
    if (n <= 0) return {};
    std::size_t first = 0, length = 0;
    if (WalkTokens(s, delimiters, n, first, length) != n) return {};
    return s.substr(first, length);
}
