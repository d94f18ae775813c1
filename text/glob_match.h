// Matching a name against a pattern in which "*" stands for any run of
// characters (the empty run included) and "?" for one character; only the
// pattern holds wildcards.
#pragma once

#include <cstddef>
#include <string>

// Same(P, N) says whether the pattern's byte P matches the name's byte N;
// Next(Name, At) gives the offset of the character after the one at At (a
// character may be several bytes), which "?" takes and a star moves by.
//
// When a later star is reached, the choices of the earlier ones no longer
// matter: the last star is the one backtrack point, and it only ever moves
// forward. The work is at most the product of the two lengths, however many
// stars the pattern holds.
template <class Same, class Next>
bool GlobMatch(const std::string& Pattern, const std::string& Name, Same same, Next next) {
    constexpr std::size_t noStar = std::string::npos;
    std::size_t p = 0, n = 0;
    std::size_t afterStar = noStar;  // the pattern position just past the last star seen
    std::size_t triedFrom = 0;       // the name position the text after that star was last tried from
    while (n < Name.size()) {
        if (p < Pattern.size() && Pattern[p] == '*') {
            afterStar = ++p;
            triedFrom = n;
        } else if (p < Pattern.size() && Pattern[p] == '?') {
            ++p;
            n = next(Name, n);
        } else if (p < Pattern.size() && same(Pattern[p], Name[n])) {
            ++p;
            ++n;
        } else if (afterStar != noStar) {
            p = afterStar;
            triedFrom = next(Name, triedFrom);
            n = triedFrom;
        } else {
            return false;
        }
    }
    while (p < Pattern.size() && Pattern[p] == '*') ++p;
    return p == Pattern.size();
}
