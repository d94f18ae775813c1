/*
 * Turns places in a book into written references, and finds which verses a selection covers.
 * WholeVerses maps the two offsets to lines and walks over them; its result supplies the first and
 * last place for RangeReference.
 */
#include "app/verse_reference.h"

#include <array>

namespace reader {

namespace {

// The Synodal abbreviations, in the order of the reader's book list.
constexpr std::array<std::string_view, 27> Abbreviations = {
    "Мф",    "Мк",    "Лк",    "Ин",    "Деян",  "Рим",  "1 Кор", "2 Кор", "Гал",
    "Еф",    "Флп",   "Кол",   "1 Фес", "2 Фес", "1 Тим", "2 Тим", "Тит",   "Флм",
    "Евр",   "Иак",   "1 Пет", "2 Пет", "1 Ин",  "2 Ин",  "3 Ин",  "Иуд",   "Откр",
};

constexpr std::string_view EnDash = "\u2013";

std::string ChapterVerse(VersePlace place) {
    std::string text = std::to_string(place.Chapter);
    if (place.Verse != 0) text += ":" + std::to_string(place.Verse);
    return text;
}

}  // namespace

// An index outside 0 to 26 throws std::out_of_range; a negative one does too, as the cast makes it
// huge.
std::string_view BookAbbreviation(int book) { return Abbreviations.at(static_cast<std::size_t>(book)); }

std::string PlaceReference(int book, VersePlace place) {
    std::string reference(BookAbbreviation(book));
    if (place.Chapter != 0) reference += " " + ChapterVerse(place);
    return reference;
}

std::string RangeReference(int book, VersePlace first, VersePlace last) {
    std::string reference = PlaceReference(book, first);
    if (last.Chapter == first.Chapter && last.Verse == first.Verse) return reference;
    reference += EnDash;
    // The chapter is repeated only when it changes: 5:3 to 5:5 ends in "5", 5:48 to 6:2 in "6:2".
    reference += last.Chapter == first.Chapter ? std::to_string(last.Verse) : ChapterVerse(last);
    return reference;
}

std::optional<VerseRange> WholeVerses(const BookLayout& layout, std::size_t start, std::size_t end) {
    if (start >= end) return std::nullopt;
    const std::size_t firstLine = layout.LineAt(start);
    // With lines at 0 to 10 and 11 to 20, a selection from 0 may end at 10 or at 11, and either
    // way covers only the first line.
    std::size_t lastLine = layout.LineAt(end);
    const auto& lines = layout.Lines();
    if (lines[firstLine].Start != start) return std::nullopt;
    // A selection that takes the line end of its last line ends at the next line's start.
    if (lines[lastLine].Start == end && lastLine > firstLine) --lastLine;
    else if (lines[lastLine].End != end) return std::nullopt;
    std::optional<VerseRange> range;
    for (std::size_t k = firstLine; k <= lastLine; ++k) {
        const BookLine& line = lines[k];
        if (line.Verse != 0 && line.Chapter != 0) {
            const VersePlace place{line.Chapter, line.Verse};
            if (!range) range = VerseRange{place, place};
            // First stays at the first verse met while Last moves on, so headings and empty lines
            // in between are spanned.
            range->Last = place;
        } else if (!line.Heading && line.End != line.Start) {
            // Text that is neither verse nor heading has no place to name, so the whole selection
            // gets no reference.
            return std::nullopt;
        }
    }
    // Still empty when the lines were only headings or blanks.
    return range;
}

}  // namespace reader
