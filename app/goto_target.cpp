/*
 * ResolveGoto splits a request into a chapter and an optional verse and looks them up in the
 * layout. It checks the form first, then whether there are headings, then the chapter, then the
 * verse, and the first check that fails decides the message. Failures come back through Problem
 * with Found false, so Line has meaning only when Found is true.
 */
#include "app/goto_target.h"

#include <charconv>
#include <optional>

namespace reader {

namespace {

// A whole decimal number of at most four digits.
std::optional<int> Number(std::string_view text) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Trailing characters, as in "5a", are refused here. "0" and "-5" do pass, but the layout
    // files only positive numbers, so the lookup turns them down.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

GotoTarget Problem(std::string text) { return {false, 0, false, std::move(text)}; }

}  // namespace

GotoTarget ResolveGoto(std::string_view request, const BookLayout& layout) {
    request = Trimmed(request);
    // A dot works like a colon, so "5.3" means 5:3. With neither, colon is npos and the substr
    // below takes the whole request as the chapter.
    const std::size_t colon = request.find_first_of(":.");
    const std::optional<int> chapter = Number(Trimmed(request.substr(0, colon)));
    std::optional<int> verse;
    if (colon != std::string_view::npos) verse = Number(Trimmed(request.substr(colon + 1)));
    // A separator calls for a verse: "5:" is refused rather than taken as chapter 5.
    if (!chapter || (colon != std::string_view::npos && !verse))
        return Problem("Type a chapter, or chapter:verse, as 5 or 5:3");
    if (!layout.HasChapters()) return Problem("This text has no chapter headings");
    const std::optional<std::size_t> heading = layout.ChapterLine(*chapter);
    if (!heading)
        return Problem("There is no chapter " + std::to_string(*chapter) + ": the chapters run from " +
                       std::to_string(layout.FirstChapter()) + " to " + std::to_string(layout.LastChapter()));
    if (!verse) return {true, *heading, false, {}};
    const std::optional<std::size_t> line = layout.VerseLine(*chapter, *verse);
    if (!line) {
        const int last = layout.LastVerse(*chapter);
        if (last == 0) return Problem("Chapter " + std::to_string(*chapter) + " has no numbered verses");
        return Problem("There is no verse " + std::to_string(*chapter) + ":" + std::to_string(*verse) +
                       ": chapter " + std::to_string(*chapter) + " has verses 1 to " + std::to_string(last));
    }
    return {true, *line, true, {}};
}

}  // namespace reader
