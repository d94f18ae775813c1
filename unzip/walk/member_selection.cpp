#include "unzip/walk/member_selection.h"

#include "text/glob_match.h"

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

// A byte of the pattern matches a byte of the name when they are equal
// with A-Z folded; "?" and a star's moves take whole UTF-8 characters.
bool MatchMemberPattern(const std::string& Pattern, const std::string& Name) {
    return GlobMatch(Pattern, Name, [](char p, char n) { return Folded(p) == Folded(n); }, NextCharacter);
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
