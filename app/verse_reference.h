// References to verses as Russian readers write them: the book's customary
// abbreviation, then chapter and verse ("Мф 5:3", "Мф 5:3–5", "Мф 5:48–6:2").
// The texts are UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/book_layout.h"

namespace reader {

// The abbreviation of the book at Index (0 to 26) in the reader's list order.
std::string_view BookAbbreviation(int book);

struct VersePlace {
    int Chapter = 0;
    int Verse = 0;
};

// "Мф 5:3"; without a verse "Мф 5"; without a chapter "Мф".
std::string PlaceReference(int book, VersePlace place);
// "Мф 5:3", "Мф 5:3–5" or "Мф 5:48–6:2".
std::string RangeReference(int book, VersePlace first, VersePlace last);

// The verses that the selection [Start, End) of the laid-out text covers, when it is made
// of whole lines, each a verse, a chapter heading or empty, with at least one
// verse; a selection may end at the end of its last line or just after it.
struct VerseRange {
    VersePlace First;
    VersePlace Last;
};
std::optional<VerseRange> WholeVerses(const BookLayout& layout, std::size_t start, std::size_t end);

}  // namespace reader
