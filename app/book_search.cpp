/*
 * SearchBook folds the needle and the text, finds the offsets and places each one by its line in
 * the layout. Folding puts one byte for one byte, so an offset in the folded text is also right in
 * the original, and the needle's size is the match's length. A match holds only numbers:
 * MatchSnippet needs the same text and layout that the search used.
 */
#include "app/book_search.h"

#include <algorithm>
#include <functional>

#include "app/cyrillic_fold.h"

namespace reader {

namespace {

constexpr char Ellipsis = '\x85';

}  // namespace

std::vector<std::size_t> FindFolded(std::string_view foldedText, std::string_view foldedNeedle) {
    std::vector<std::size_t> offsets;
    if (foldedNeedle.empty()) return offsets;
    const std::boyer_moore_horspool_searcher searcher(foldedNeedle.begin(), foldedNeedle.end());
    auto from = foldedText.begin();
    while (true) {
        auto found = std::search(from, foldedText.end(), searcher);
        if (found == foldedText.end()) break;
        offsets.push_back(static_cast<std::size_t>(found - foldedText.begin()));
        // Going on behind the whole match keeps matches apart: "aa" in "aaaa" is found at 0 and 2,
        // not at 1.
        from = found + static_cast<std::ptrdiff_t>(foldedNeedle.size());
    }
    return offsets;
}

std::vector<BookMatch> SearchBook(int book, std::string_view text, const BookLayout& layout, std::string_view needle) {
    const std::string foldedNeedle = FoldedText(needle);
    std::vector<BookMatch> matches;
    for (std::size_t offset : FindFolded(FoldedText(text), foldedNeedle)) {
        const std::size_t line = layout.LineAt(offset);
        const BookLine& where = layout.Lines()[line];
        matches.push_back({book, offset, needle.size(), line, offset - where.Start, where.Chapter, where.Verse});
    }
    return matches;
}

std::string MatchSnippet(std::string_view text, const BookLayout& layout, const BookMatch& match, std::size_t width) {
    const BookLine& line = layout.Lines()[match.Line];
    std::size_t start = line.Start;
    // The layout sets Verse only where a space follows the number, so the find succeeds.
    if (line.Verse != 0) start = text.find(' ', start) + 1;
    std::size_t end = line.End;
    const std::size_t matchEnd = std::min(match.Offset + match.Length, end);
    const std::size_t spare = width > match.Length ? width - match.Length : 0;
    // The context is shared between both sides; a side that has less gives the rest to the other.
    std::size_t before = std::min(match.Offset - std::min(match.Offset, start), spare / 2);
    // With 80 spare bytes, 200 before the match and 5 after it, before is first 40, after becomes
    // 5, and before then grows to 75. A match inside the verse number lies ahead of start and gets
    // nothing before it.
    std::size_t after = std::min(end - matchEnd, spare - before);
    before = std::min(match.Offset - std::min(match.Offset, start), spare - after);
    std::size_t from = match.Offset - before;
    std::size_t to = matchEnd + after;
    // The cut fell inside a word, so it moves on to the next word, but never past the start of the
    // match.
    if (from > start && text[from - 1] != ' ') {
        const std::size_t space = text.find(' ', from);
        if (space < match.Offset) from = space + 1;
    }
    // The end moves back to a space in the same way. With no space behind the match, the word
    // stays cut.
    if (to < end && text[to] != ' ') {
        const std::size_t space = text.rfind(' ', to);
        if (space != std::string_view::npos && space >= matchEnd) to = space;
    }
    std::string snippet;
    if (from > start) snippet += Ellipsis;
    snippet += text.substr(from, to - from);
    if (to < end) snippet += Ellipsis;
    return snippet;
}

}  // namespace reader
