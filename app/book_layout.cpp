/*
 * One pass in the constructor splits the text into lines and files the headings and verse lines
 * under their numbers. Both maps hold indexes into the line list rather than byte offsets, so a
 * lookup's answer is used with Lines(). The lines hold offsets and no view of the text, so they
 * fit only a text with the same bytes as the one parsed.
 */
#include "app/book_layout.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace reader {

namespace {

// "Глава " in Windows-1251.
constexpr std::string_view ChapterWord = "\xC3\xEB\xE0\xE2\xE0 ";
// Verse and chapter numbers have at most this many digits.
constexpr std::size_t MaxDigits = 4;

// The positive number of at most MaxDigits digits that Text starts with:
// the whole text when WholeText, otherwise followed by a space.
std::optional<int> LeadingNumber(std::string_view text, bool wholeText) {
    std::size_t digits = 0;
    while (digits < text.size() && digits < MaxDigits && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0) return std::nullopt;
    // A fifth digit also fails here: for "12345 a" the scan stops after "1234", and the next byte
    // is no space.
    if (wholeText ? digits != text.size() : (digits >= text.size() || text[digits] != ' ')) return std::nullopt;
    int number = 0;
    std::from_chars(text.data(), text.data() + digits, number);
    if (number == 0) return std::nullopt;
    return number;
}

}  // namespace

BookLayout::BookLayout(std::string_view text) {
    int chapter = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        BookLine entry{start, end, chapter, 0, false};
        if (line.starts_with(ChapterWord)) {
            if (std::optional<int> number = LeadingNumber(line.substr(ChapterWord.size()), true)) {
                chapter = *number;
                entry.Chapter = chapter;
                entry.Heading = true;
                // try_emplace keeps the first of two headings with the same number. The entry is
                // pushed further down, so the size is already its index.
                chapters_.try_emplace(chapter, lines_.size());
            }
        } else if (std::optional<int> verse = LeadingNumber(line, false)) {
            entry.Verse = *verse;
            verses_.try_emplace({chapter, *verse}, lines_.size());
        }
        lines_.push_back(entry);
        // Leaving only after the push gives an empty text one line, and a text that ends in a line
        // break an empty last line. LineAt relies on there being a line that starts at 0.
        if (end == text.size()) break;
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

std::size_t BookLayout::LineAt(std::size_t offset) const {
    auto after = std::upper_bound(lines_.begin(), lines_.end(), offset,
                                  [](std::size_t value, const BookLine& line) { return value < line.Start; });
    // The search gives the first line that starts after the offset, so the line before it holds
    // the offset. The bytes of a line end count to the line they close.
    return static_cast<std::size_t>(after - lines_.begin()) - 1;
}

int BookLayout::FirstChapter() const { return chapters_.empty() ? 0 : chapters_.begin()->first; }

int BookLayout::LastChapter() const { return chapters_.empty() ? 0 : chapters_.rbegin()->first; }

std::optional<std::size_t> BookLayout::ChapterLine(int chapter) const {
    auto found = chapters_.find(chapter);
    if (found == chapters_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::size_t> BookLayout::VerseLine(int chapter, int verse) const {
    auto found = verses_.find({chapter, verse});
    if (found == verses_.end()) return std::nullopt;
    return found->second;
}

int BookLayout::LastVerse(int chapter) const {
    // Verse numbers are positive, so this key sorts after all verses of the chapter and before
    // those of later ones. The entry before it may belong to an earlier chapter, hence the check
    // below.
    auto after = verses_.lower_bound({chapter + 1, 0});
    if (after == verses_.begin()) return 0;
    --after;
    return after->first.first == chapter ? after->first.second : 0;
}

}  // namespace reader
