// Finding a word in book texts (Windows-1251 bytes) without regard to case
// and to "ё" against "е", and telling where each match stands: its line, its
// chapter and verse, and a piece of its verse to show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/book_layout.h"

namespace reader {

// The offsets of the matches of Needle in Text, both already folded
// (cyrillic_fold.h), in order and not overlapping. An empty needle has none.
std::vector<std::size_t> FindFolded(std::string_view foldedText, std::string_view foldedNeedle);

struct BookMatch {
    int Book = 0;             // the book's index in the list
    std::size_t Offset = 0;   // in the book's text
    std::size_t Length = 0;
    std::size_t Line = 0;     // the index of the line that holds the match
    std::size_t Column = 0;   // its offset in that line
    int Chapter = 0;          // 0 when the text has no heading above it
    int Verse = 0;            // 0 when the line is not a verse
};

// Every match of Needle (not folded) in the text of book Book.
std::vector<BookMatch> SearchBook(int book, std::string_view text, const BookLayout& layout, std::string_view needle);

// A piece of the match's line, at most about Width bytes, cut at spaces, with
// "…" (Windows-1251) where it was cut; a verse line loses its number.
std::string MatchSnippet(std::string_view text, const BookLayout& layout, const BookMatch& match, std::size_t width);

}  // namespace reader
