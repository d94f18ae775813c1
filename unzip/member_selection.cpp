#include "member_selection.h"

namespace tqzip {

namespace {

// Letters A to Z folded to lower case, and "\" to "/". Other bytes stay:
// folding the case of other letters would need Unicode's tables.
char Folded(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c == '\\' ? '/' : c;
}

// A UTF-8 continuation byte: part of the character before it.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The offset after the character that starts at At.
std::size_t NextCharacter(const std::string& s, std::size_t at) {
    ++at;
    while (at < s.size() && IsContinuation(s[at])) ++at;
    return at;
}

}  // namespace

// Only the pattern holds wildcards, so when a later star is reached the
// choices of the earlier ones no longer matter: the last star is the one
// backtrack point, and it only ever moves forward. The work is at most the
// product of the two lengths, however many stars a pattern holds.
bool MatchMemberPattern(const std::string& Pattern, const std::string& Name) {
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
            n = NextCharacter(Name, n);
        } else if (p < Pattern.size() && Folded(Pattern[p]) == Folded(Name[n])) {
            ++p;
            ++n;
        } else if (afterStar != noStar) {
            p = afterStar;
            triedFrom = NextCharacter(Name, triedFrom);
            n = triedFrom;
        } else {
            return false;
        }
    }
    while (p < Pattern.size() && Pattern[p] == '*') ++p;
    return p == Pattern.size();
}

TMemberSelection::TMemberSelection(std::vector<std::string> Includes, std::vector<std::string> Excludes) {
    for (std::string& text : Includes) includes_.push_back({std::move(text)});
    for (std::string& text : Excludes) excludes_.push_back({std::move(text)});
}

bool TMemberSelection::Selects(const std::string& Name) {
    const bool included = includes_.empty() || AnyMatches(includes_, Name);
    const bool excluded = AnyMatches(excludes_, Name);
    return included && !excluded;
}

bool TMemberSelection::AnyMatches(std::vector<Pattern>& patterns, const std::string& name) {
    bool any = false;
    for (Pattern& pattern : patterns) {
        if (!MatchMemberPattern(pattern.Text, name)) continue;
        pattern.Matched = true;
        any = true;
    }
    return any;
}

std::vector<std::string> TMemberSelection::Unmatched(const std::vector<Pattern>& patterns) {
    std::vector<std::string> texts;
    for (const Pattern& pattern : patterns)
        if (!pattern.Matched) texts.push_back(pattern.Text);
    return texts;
}

}  // namespace tqzip
