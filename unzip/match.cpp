#include "tqStr.h"
#include "tqZip.h"

bool MatchFileName(const std::string& Spec, const std::string& Name) {
    return MatchWildcards(BaseNamePart(Spec), BaseNamePart(Name)) &&
           MatchWildcards(ExtensionPart(Spec), ExtensionPart(Name)) && DirectoryPart(Spec) == DirectoryPart(Name);
}

namespace {

// Whether a star at A[i] (0-based) matches some run of B starting at j.
// Tries each start k from j to B's last character; the empty remainder of B
// is never tried (a trailing star is settled by the caller's end rules).
bool StarMatches(const std::string& a, std::size_t i, const std::string& b, std::size_t j, bool starInA) {
    for (std::size_t k = j; k < b.size(); ++k) {
        if (starInA ? MatchWildcards(a.substr(i), b.substr(k)) : MatchWildcards(b.substr(k), a.substr(i)))
            return true;
    }
    return false;
}

// True when S from position P on holds only stars.
bool OnlyStarsFrom(const std::string& s, std::size_t p) { return s.find_first_not_of('*', p) == std::string::npos; }

}  // namespace

bool MatchWildcards(const std::string& A, const std::string& B) {
    if (A.empty() && !B.empty()) return B[0] == '*';
    if (B.empty() && !A.empty()) return A[0] == '*';
    std::size_t i = 0, j = 0;
    while (i < A.size() && j < B.size()) {
        if (A[i] == '?' || B[j] == '?') {
            ++i;
            ++j;
        } else if (A[i] == '*') {
            ++i;
            if (i < A.size() && !StarMatches(A, i, B, j, true)) return false;
            i = A.size();
            j = B.size();
        } else if (B[j] == '*') {
            ++j;
            if (j < B.size() && !StarMatches(B, j, A, i, false)) return false;
            i = A.size();
            j = B.size();
        } else if (UpCaseLetter(A[i]) == UpCaseLetter(B[j])) {
            ++i;
            ++j;
        } else {
            return false;
        }
    }
    if (i >= A.size() && !OnlyStarsFrom(B, j)) return false;
    if (j >= B.size() && !OnlyStarsFrom(A, i)) return false;
    return true;
}
