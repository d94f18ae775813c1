#include "text/tqStr.h"

#include <array>

namespace {

// The accented letters of Windows-1250 that upper-casing knows, paired by
// position: ü é ď ä č ě ĺ ľ ž ô ö ů ý ť á í ó ú ň š ř ŕ.
constexpr std::array<unsigned char, 22> AccentedLower = {
    0xFC, 0xE9, 0xEF, 0xE4, 0xE8, 0xEC, 0xE5, 0xBE, 0x9E, 0xF4, 0xF6,
    0xF9, 0xFD, 0x9D, 0xE1, 0xED, 0xF3, 0xFA, 0xF2, 0x9A, 0xF8, 0xE0};
constexpr std::array<unsigned char, 22> AccentedUpper = {
    0xDC, 0xC9, 0xCF, 0xC4, 0xC8, 0xCC, 0xC5, 0xBC, 0x8E, 0xD4, 0xD6,
    0xD9, 0xDD, 0x8D, 0xC1, 0xCD, 0xD3, 0xDA, 0xD2, 0x8A, 0xD8, 0xC0};

// The whole mapping, built once from the two tables.
struct UpperTable {
    std::array<char, 256> map{};
    constexpr UpperTable() {
        for (int c = 0; c < 256; ++c) map[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        for (std::size_t k = 0; k < AccentedLower.size(); ++k)
            map[AccentedLower[k]] = static_cast<char>(AccentedUpper[k]);
    }
};
constexpr UpperTable Upper;

}  // namespace

char UpCaseLetter(char c) { return Upper.map[static_cast<unsigned char>(c)]; }

std::string UpperCaseText(const std::string& s) {
    std::string result(s);
    for (char& c : result) c = UpCaseLetter(c);
    return result;
}
