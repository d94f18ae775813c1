// The reader's text work without the window: folding, the layout of a book
// text, finding with chapter and verse, the snippets, references and go-to.
#include <gtest/gtest.h>

#include <QString>

#include "app/book_layout.h"
#include "app/book_search.h"
#include "app/cyrillic_fold.h"
#include "app/goto_target.h"
#include "app/text_zoom.h"
#include "app/verse_reference.h"
#include "platform/gui/charset.h"

namespace {

using namespace reader;

// UTF-8 source text as Windows-1251 bytes.
std::string Cp1251(const char* utf8) {
    // This already runs before main, because Book below is initialised at namespace scope, so the
    // conversion has to work with no application object yet built.
    return platform::gui::EncodeText(QString::fromUtf8(utf8), platform::gui::RUSSIAN_CHARSET);
}

// Turns bytes back into UTF-8 so that results compare directly with the literals in this source
// and a failed check prints readable Cyrillic.
std::string Utf8(const std::string& cp1251) {
    return platform::gui::DecodeText(cp1251, platform::gui::RUSSIAN_CHARSET).toStdString();
}

// A small book in the bundled files' layout, with CR LF line ends.
const std::string Book = Cp1251(
    "Книга\r\n"
    "\r\n"
    "Глава 1\r\n"
    "1 В начале было Слово.\r\n"
    "2 Оно было в начале у Бога.\r\n"
    "\r\n"
    "Глава 2\r\n"
    "1 На третий день был брак в Кане Галилейской.\r\n"
    "2 Был также зван Иисус и ученики Его на брак.\r\n"
    "3 И как недоставало вина, то Матерь Иисуса говорит: вина нет у них.\r\n");

// In Windows-1251 the main letters lie 0x20 apart (А is C0, а is E0), but Ё is A8 and ё is B8, and
// the Ukrainian and Serbian letters follow no common distance, so one offset cannot fold them all.
// In these cases the folded text is as long as its source, and quotes, dash and digits pass
// through.
TEST(CyrillicFold, FoldsCaseAndYoInEveryLetterRange) {
    const struct {
        const char* Text;
        const char* Folded;
    } cases[] = {
        {"ЛАЗАРЬ Лазарь", "лазарь лазарь"},
        {"Ёё её", "ее ее"},
        {"Word", "word"},
        {"ЄІЇЎЂЃЉЊЌЋЏЈҐЅ", "єіїўђѓљњќћџјґѕ"},
        {"« — » 123", "« — » 123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Utf8(FoldedText(Cp1251(c.Text))), c.Folded);
    }
}

// The line numbers below count from 0 in Book: title 0, "Глава 1" 2, its verses 3 and 4, "Глава 2"
// 6, its verses 7 to 9. Blank lines count as lines too.
TEST(BookLayout, FindsTheHeadingsAndVersesOfEachLine) {
    const BookLayout layout(Book);
    const auto& lines = layout.Lines();
    ASSERT_EQ(lines.size(), 11u);  // the last line end leaves an empty line
    // Chapter 0 marks text that stands before the first heading.
    EXPECT_EQ(lines[0].Chapter, 0);
    EXPECT_EQ(lines[2].Chapter, 1);
    EXPECT_TRUE(lines[2].Heading);
    EXPECT_EQ(lines[4].Chapter, 1);
    EXPECT_EQ(lines[4].Verse, 2);
    EXPECT_EQ(lines[9].Chapter, 2);
    EXPECT_EQ(lines[9].Verse, 3);
    // End lies before the CR LF, so the cut text holds the verse number and the words but no line
    // end.
    EXPECT_EQ(Book.substr(lines[3].Start, lines[3].End - lines[3].Start), Cp1251("1 В начале было Слово."));
    EXPECT_EQ(layout.ChapterLine(2), 6u);
    EXPECT_EQ(layout.VerseLine(2, 3), 9u);
    EXPECT_EQ(layout.VerseLine(1, 3), std::nullopt);
    EXPECT_EQ(layout.LastVerse(1), 2);
    EXPECT_EQ(layout.LastVerse(2), 3);
    EXPECT_EQ(layout.FirstChapter(), 1);
    EXPECT_EQ(layout.LastChapter(), 2);
    EXPECT_EQ(layout.LineAt(lines[4].Start + 3), 4u);
    EXPECT_EQ(layout.LineAt(Book.size() + 10), 10u);
}

// Book has ten line ends. A CR LF read as two ends would give 21 lines where the LF-only and
// CR-only copies give 11, so equal counts show that the pair is taken as one.
TEST(BookLayout, GivesTheSameLinesForEveryLineEnd) {
    std::string lf = Book;
    std::erase(lf, '\r');
    std::string cr = Book;
    std::erase(cr, '\n');
    const BookLayout crlf(Book), lfOnly(lf), crOnly(cr);
    // The sizes are asserted first because the loop indexes all three layouts by the line numbers
    // of one.
    ASSERT_EQ(lfOnly.Lines().size(), crlf.Lines().size());
    ASSERT_EQ(crOnly.Lines().size(), crlf.Lines().size());
    for (std::size_t k = 0; k < crlf.Lines().size(); ++k) {
        EXPECT_EQ(lfOnly.Lines()[k].Verse, crlf.Lines()[k].Verse);
        EXPECT_EQ(crOnly.Lines()[k].Chapter, crlf.Lines()[k].Chapter);
    }
}

// A heading needs the capitalised word and a number that is neither 0, nor followed by a letter,
// nor as long as 12345. A verse number must open its line: " 1 с пробелом" starts with a space and
// stays plain text.
TEST(BookLayout, KeepsTextOutOfTheLayoutAsPlainLines) {
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"empty", ""},
        {"no headings", Cp1251("1 стих\n2 стих")},
        {"no verse numbers", Cp1251("Глава 1\nстих без номера\n 1 с пробелом")},
        {"headings that are not", Cp1251("Глава\nГлава 0\nГлава 1a\nглава 2\nГлава 12345")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const BookLayout layout(c.Text);
        // Even an empty text yields a line, so callers can count on a first line being there.
        ASSERT_FALSE(layout.Lines().empty());
        // Wrapping one side in std::string compares the characters; two bare literals would
        // compare addresses. The case left out is the one whose lines do carry verse numbers,
        // checked after the loop.
        if (c.Name != std::string("no headings")) {
            for (const BookLine& line : layout.Lines()) EXPECT_EQ(line.Verse, 0);
        }
        EXPECT_EQ(layout.HasChapters(), c.Name == std::string("no verse numbers"));
    }
    // Verse numbers are read without a heading above them, and the chapter then stays 0.
    const BookLayout noHeadings(Cp1251("1 стих\n2 стих"));
    EXPECT_EQ(noHeadings.Lines()[1].Verse, 2);
    EXPECT_EQ(noHeadings.Lines()[1].Chapter, 0);
}

// Book number 7 is only handed through to the matches. The word is given in capitals while the
// text has it in small letters, so a match depends on folding both sides.
TEST(BookSearch, FindsEveryMatchWithoutCaseOrYoAndPlacesIt) {
    const BookLayout layout(Book);
    const std::vector<BookMatch> matches = SearchBook(7, Book, layout, Cp1251("БРАК"));
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].Book, 7);
    EXPECT_EQ(matches[0].Chapter, 2);
    EXPECT_EQ(matches[0].Verse, 1);
    EXPECT_EQ(matches[0].Line, 7u);
    // Four bytes are four letters in this single-byte encoding, and the offset points into the
    // unfolded book.
    EXPECT_EQ(Book.substr(matches[0].Offset, 4), Cp1251("брак"));
    // The column counts from the start of the line with the verse number included: in "1 На третий
    // день был брак" the match is at column 21.
    EXPECT_EQ(matches[0].Column, matches[0].Offset - layout.Lines()[7].Start);
    EXPECT_EQ(matches[1].Verse, 2);

    const std::string yo = Cp1251("Всё и все, её и ее");
    EXPECT_EQ(SearchBook(0, yo, BookLayout(yo), Cp1251("все")).size(), 2u);
    EXPECT_EQ(SearchBook(0, yo, BookLayout(yo), Cp1251("ЕЁ")).size(), 2u);
    // Matches do not overlap: the search goes on after the end of a match, so "аа" is found in
    // "аааа" at 0 and 2, not at 1 as well.
    EXPECT_EQ(SearchBook(0, Cp1251("аааа"), BookLayout(Cp1251("аааа")), Cp1251("аа")).size(), 2u);
    // An empty word gives no match, where a plain substring search would report one at each
    // offset.
    EXPECT_TRUE(SearchBook(0, Book, layout, "").empty());
    EXPECT_TRUE(SearchBook(0, "", BookLayout(""), Cp1251("брак")).empty());
}

// With room for 200 characters the snippet is the whole verse without its number. With 24 it keeps
// "вина, то Матерь Иисуса", 22 characters, since the cut falls on spaces and not inside a word,
// and an ellipsis marks each side where text was dropped.
TEST(BookSearch, CutsTheSnippetAtSpacesAroundTheMatch) {
    const BookLayout layout(Book);
    const std::vector<BookMatch> wine = SearchBook(0, Book, layout, Cp1251("Матерь"));
    ASSERT_EQ(wine.size(), 1u);
    const std::string whole = Utf8(MatchSnippet(Book, layout, wine[0], 200));
    EXPECT_EQ(whole, "И как недоставало вина, то Матерь Иисуса говорит: вина нет у них.");
    const std::string cut = Utf8(MatchSnippet(Book, layout, wine[0], 24));
    EXPECT_EQ(cut, "…вина, то Матерь Иисуса…");
}

// Books are numbered from 0, so 26 is the last of the 27. A verse of 0 leaves the chapter alone,
// and a chapter of 0 leaves just the book's short name. A range repeats the chapter only when its
// ends lie in different chapters, and equal ends are written as a single place.
TEST(VerseReference, WritesPlacesAndRanges) {
    EXPECT_EQ(PlaceReference(0, {5, 3}), "Мф 5:3");
    EXPECT_EQ(PlaceReference(26, {22, 21}), "Откр 22:21");
    EXPECT_EQ(PlaceReference(6, {13, 0}), "1 Кор 13");
    EXPECT_EQ(PlaceReference(25, {0, 0}), "Иуд");
    EXPECT_EQ(RangeReference(0, {5, 3}, {5, 5}), "Мф 5:3–5");
    EXPECT_EQ(RangeReference(0, {5, 48}, {6, 2}), "Мф 5:48–6:2");
    EXPECT_EQ(RangeReference(3, {3, 16}, {3, 16}), "Ин 3:16");
}

// Start and End are offsets with End just past the selection. Headings and blank lines between or
// before verses are accepted, but the title is not, and a selection must hold at least one verse.
// Starting 2 bytes in skips "1 ", which already makes the verse partial.
TEST(VerseReference, TakesOnlySelectionsOfWholeVerses) {
    const BookLayout layout(Book);
    const auto& lines = layout.Lines();
    const struct {
        const char* Name;
        std::size_t Start;
        std::size_t End;
        std::optional<std::pair<VersePlace, VersePlace>> Verses;
    } cases[] = {
        {"one verse", lines[3].Start, lines[3].End, {{{1, 1}, {1, 1}}}},
        {"with its line end", lines[3].Start, lines[4].Start, {{{1, 1}, {1, 1}}}},
        {"over a chapter", lines[4].Start, lines[8].End, {{{1, 2}, {2, 2}}}},
        {"a heading and its verses", lines[6].Start, lines[9].End, {{{2, 1}, {2, 3}}}},
        {"part of a verse", lines[3].Start + 2, lines[3].End, std::nullopt},
        {"ending inside a verse", lines[3].Start, lines[4].End - 1, std::nullopt},
        {"the title", lines[0].Start, lines[3].End, std::nullopt},
        {"a heading alone", lines[6].Start, lines[6].End, std::nullopt},
        {"nothing", lines[3].Start, lines[3].Start, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<VerseRange> range = WholeVerses(layout, c.Start, c.End);
        // Both sides must agree here, so the skip below is taken only when no range was expected
        // and none was found.
        ASSERT_EQ(range.has_value(), c.Verses.has_value());
        if (!range) continue;
        EXPECT_EQ(range->First.Chapter, c.Verses->first.Chapter);
        EXPECT_EQ(range->First.Verse, c.Verses->first.Verse);
        EXPECT_EQ(range->Last.Chapter, c.Verses->second.Chapter);
        EXPECT_EQ(range->Last.Verse, c.Verses->second.Verse);
    }
}

// A chapter alone leads to its heading line, a chapter with verse to the verse line; a dot serves
// as well as a colon, and spaces are ignored. Numbers outside the book, such as 0 or 3, are
// answered with the valid limits, while 99999 counts as mistyped and gets the hint on the form to
// use.
TEST(GotoTarget, FindsChaptersAndVersesAndSaysWhyNot) {
    const BookLayout layout(Book);
    const struct {
        const char* Request;
        std::optional<std::size_t> Line;
        bool Verse;
        const char* Problem;
    } cases[] = {
        {"2", 6, false, ""},
        {" 2 : 3 ", 9, true, ""},
        {"1.2", 4, true, ""},
        {"3", std::nullopt, false, "There is no chapter 3: the chapters run from 1 to 2"},
        {"0", std::nullopt, false, "There is no chapter 0: the chapters run from 1 to 2"},
        {"2:4", std::nullopt, false, "There is no verse 2:4: chapter 2 has verses 1 to 3"},
        {"two", std::nullopt, false, "Type a chapter, or chapter:verse, as 5 or 5:3"},
        {"", std::nullopt, false, "Type a chapter, or chapter:verse, as 5 or 5:3"},
        {"2:", std::nullopt, false, "Type a chapter, or chapter:verse, as 5 or 5:3"},
        {"99999", std::nullopt, false, "Type a chapter, or chapter:verse, as 5 or 5:3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Request);
        const GotoTarget target = ResolveGoto(c.Request, layout);
        EXPECT_EQ(target.Found, c.Line.has_value());
        // Line and Verse are compared only for a place that was found; Problem is compared in both
        // cases and must be empty on success.
        if (c.Line) {
            EXPECT_EQ(target.Line, *c.Line);
            EXPECT_EQ(target.Verse, c.Verse);
        }
        EXPECT_EQ(target.Problem, c.Problem);
    }
    // The "1" that opens this text is a verse number, so it must not be taken for chapter 1.
    EXPECT_EQ(ResolveGoto("1", BookLayout(Cp1251("1 стих"))).Problem, "This text has no chapter headings");
    EXPECT_EQ(ResolveGoto("1:1", BookLayout(Cp1251("Глава 1\nстих"))).Problem, "Chapter 1 has no numbered verses");
}

// Sizes move along a fixed scale from 8 to 72, not by a fixed amount. 13 is not on it and goes up
// to the next size, 14; 5 lies below it and goes to 9, past the smallest size.
TEST(TextZoom, StepsAlongTheScaleAndStopsAtItsEnds) {
    EXPECT_EQ(ZoomedPoints(14, 1), 16);
    EXPECT_EQ(ZoomedPoints(14, -1), 12);
    EXPECT_EQ(ZoomedPoints(14, 3), 20);
    EXPECT_EQ(ZoomedPoints(13, 1), 14);
    EXPECT_EQ(ZoomedPoints(8, -1), 8);
    EXPECT_EQ(ZoomedPoints(72, 1), 72);
    EXPECT_EQ(ZoomedPoints(5, 1), 9);
}

}  // namespace
