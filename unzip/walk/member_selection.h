// The choice of entries by member patterns, as the command line gives
// them: an entry is taken when an include pattern matches its whole path
// (every entry when there is none) and no exclude pattern does.
#pragma once

#include <string>
#include <vector>

#include "unzip/walk/entry_selector.h"

namespace tqzip {

// Pattern matches the whole of Name: "*" stands for any run of characters
// ("/" included), "?" for any one character (a whole UTF-8 character);
// letters A to Z match without regard to case, and "\" and "/" are the
// same character. Name holds no wildcards of its own.
bool MatchMemberPattern(const std::string& Pattern, const std::string& Name);

class TMemberSelection final : public TEntrySelector {
public:
    TMemberSelection(std::vector<std::string> Includes, std::vector<std::string> Excludes);

    // Name is selected. Every pattern that matches it is noted as used.
    bool Selects(const std::string& Name);
    // The entry is selected by its shown name.
    bool SelectsEntry(const std::string&, const std::string& Shown) override { return Selects(Shown); }

    bool HasIncludes() const { return !includes_.empty(); }
    // The patterns that no name given to Selects has matched so far, in
    // the order they were given.
    std::vector<std::string> UnmatchedIncludes() const { return Unmatched(includes_); }
    std::vector<std::string> UnmatchedExcludes() const { return Unmatched(excludes_); }

private:
    struct Pattern {
        std::string Text;
        bool Matched = false;
    };
    static bool AnyMatches(std::vector<Pattern>& patterns, const std::string& name);
    static std::vector<std::string> Unmatched(const std::vector<Pattern>& patterns);

    std::vector<Pattern> includes_;
    std::vector<Pattern> excludes_;
};

}  // namespace tqzip
