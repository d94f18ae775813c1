// Folding of Windows-1251 text for searching: the capital and small forms of
// a letter fold to one byte, and "ё" folds to "е", so that a word spelt with
// or without the two dots in one edition of the text is found in another.
#pragma once

#include <string>
#include <string_view>

namespace reader {

char FoldedByte(char byte);
std::string FoldedText(std::string_view text);

}  // namespace reader
