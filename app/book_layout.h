// The layout of a book text (Windows-1251 bytes): its lines, the chapter
// headings ("Глава N") and the verse lines ("N text") under them. Lines end at
// CR LF, LF or CR, so the file's bytes and the text pane's text give the same
// lines. Text that does not follow the layout (a title, an edited line, a
// file without headings) is kept as lines of no chapter or no verse.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace reader {

struct BookLine {
    std::size_t Start = 0;  // offset of the line's first byte
    std::size_t End = 0;    // offset just past its last byte, before the line end
    int Chapter = 0;        // the chapter the line stands in; 0 before the first heading
    int Verse = 0;          // the line's verse number; 0 for any other line
    bool Heading = false;   // the line is a chapter heading
};

class BookLayout {
public:
    explicit BookLayout(std::string_view text);

    const std::vector<BookLine>& Lines() const { return lines_; }
    // The index of the line that holds Offset (an offset past the end gives the last line).
    std::size_t LineAt(std::size_t offset) const;

    bool HasChapters() const { return !chapters_.empty(); }
    int FirstChapter() const;
    int LastChapter() const;
    // The index of the heading line of Chapter, or of the line of Verse in Chapter.
    std::optional<std::size_t> ChapterLine(int chapter) const;
    std::optional<std::size_t> VerseLine(int chapter, int verse) const;
    // The highest verse number in Chapter (0 when it has none).
    int LastVerse(int chapter) const;

private:
    std::vector<BookLine> lines_;
    std::map<int, std::size_t> chapters_;
    std::map<std::pair<int, int>, std::size_t> verses_;
};

}  // namespace reader
