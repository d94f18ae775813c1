#include "app/cyrillic_fold.h"

#include <array>

namespace reader {

namespace {

// Pairs of Windows-1251 bytes outside the two regular runs (A-Z and А-Я):
// a capital letter and its small letter.
constexpr std::array<std::pair<unsigned char, unsigned char>, 14> IrregularCapitals = {{
    {0x80, 0x90},  // Ђ ђ
    {0x81, 0x83},  // Ѓ ѓ
    {0x8A, 0x9A},  // Љ љ
    {0x8C, 0x9C},  // Њ њ
    {0x8D, 0x9D},  // Ќ ќ
    {0x8E, 0x9E},  // Ћ ћ
    {0x8F, 0x9F},  // Џ џ
    {0xA1, 0xA2},  // Ў ў
    {0xA3, 0xBC},  // Ј ј
    {0xA5, 0xB4},  // Ґ ґ
    {0xAA, 0xBA},  // Є є
    {0xAF, 0xBF},  // Ї ї
    {0xB2, 0xB3},  // І і
    {0xBD, 0xBE},  // Ѕ ѕ
}};

constexpr unsigned char SmallYe = 0xE5;  // е
constexpr unsigned char CapitalYo = 0xA8;  // Ё
constexpr unsigned char SmallYo = 0xB8;    // ё

constexpr std::array<char, 256> MakeFoldTable() {
    std::array<char, 256> table{};
    for (int byte = 0; byte < 256; ++byte) table[byte] = static_cast<char>(byte);
    for (int byte = 'A'; byte <= 'Z'; ++byte) table[byte] = static_cast<char>(byte + 0x20);
    for (int byte = 0xC0; byte <= 0xDF; ++byte) table[byte] = static_cast<char>(byte + 0x20);
    for (auto [capital, small] : IrregularCapitals) table[capital] = static_cast<char>(small);
    table[CapitalYo] = static_cast<char>(SmallYe);
    table[SmallYo] = static_cast<char>(SmallYe);
    return table;
}

constexpr std::array<char, 256> FoldTable = MakeFoldTable();

}  // namespace

char FoldedByte(char byte) { return FoldTable[static_cast<unsigned char>(byte)]; }

std::string FoldedText(std::string_view text) {
    std::string folded(text.size(), '\0');
    for (std::size_t k = 0; k < text.size(); ++k) folded[k] = FoldedByte(text[k]);
    return folded;
}

}  // namespace reader
