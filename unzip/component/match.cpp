#include <vector>

#include "text/tqStr.h"
#include "unzip/component/tqZip.h"

namespace tqzip {

bool MatchFileName(const std::string& Spec, const std::string& Name) {
    return MatchWildcards(BaseNamePart(Spec), BaseNamePart(Name)) &&
           MatchWildcards(ExtensionPart(Spec), ExtensionPart(Name)) && DirectoryPart(Spec) == DirectoryPart(Name);
}

namespace {

// The comparison of two texts that both may hold wildcards. Every attempt
// compares a remainder of A with a remainder of B, so it is known by the
// two starting offsets; remembering each pair's answer keeps the work
// polynomial when both texts are full of stars (an entry name comes from
// the archive, and a hostile one could otherwise make the tries explode).
class WildcardMatcher {
public:
    WildcardMatcher(const std::string& a, const std::string& b)
        : a_(a), b_(b), memo_((a.size() + 1) * (b.size() + 1), Unknown) {}

    // MatchWildcards of A from I with B from J (0-based offsets).
    bool Match(std::size_t i0, std::size_t j0) {
        uint8_t& known = memo_[i0 * (b_.size() + 1) + j0];
        if (known == Unknown) known = Compare(i0, j0) ? Yes : No;
        return known == Yes;
    }

private:
    enum : uint8_t { Unknown, Yes, No };

    bool Compare(std::size_t i, std::size_t j) {
        const std::size_t lenA = a_.size(), lenB = b_.size();
        // An empty side goes straight to the end rules: the other side
        // matches it only when it is nothing but stars.
        while (i < lenA && j < lenB) {
            if (a_[i] == '?' || b_[j] == '?') {
                ++i;
                ++j;
            } else if (a_[i] == '*') {
                // The star tries each start in B up to its last character,
                // never B's empty remainder: a star that must match nothing
                // at the end is settled by the end rules below.
                if (++i < lenA && !AnyStart(i, j, lenB, [this](std::size_t fixed, std::size_t k) { return Match(fixed, k); }))
                    return false;
                i = lenA;
                j = lenB;
            } else if (b_[j] == '*') {
                if (++j < lenB && !AnyStart(j, i, lenA, [this](std::size_t fixed, std::size_t k) { return Match(k, fixed); }))
                    return false;
                i = lenA;
                j = lenB;
            } else if (UpCaseLetter(a_[i]) == UpCaseLetter(b_[j])) {
                ++i;
                ++j;
            } else {
                return false;
            }
        }
        if (i >= lenA && b_.find_first_not_of('*', j) != std::string::npos) return false;
        if (j >= lenB && a_.find_first_not_of('*', i) != std::string::npos) return false;
        return true;
    }

    template <class Try>
    static bool AnyStart(std::size_t fixed, std::size_t from, std::size_t end, Try attempt) {
        for (std::size_t k = from; k < end; ++k)
            if (attempt(fixed, k)) return true;
        return false;
    }

    const std::string& a_;
    const std::string& b_;
    std::vector<uint8_t> memo_;
};

}  // namespace

bool MatchWildcards(const std::string& A, const std::string& B) { return WildcardMatcher(A, B).Match(0, 0); }

}  // namespace tqzip
