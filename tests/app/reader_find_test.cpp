// Finding in the shown book and in all books, with the keys a reader uses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <filesystem>

#include "app/reader_features.h"
#include "tests/app/reader_support.h"

namespace {

using namespace reader_testing;

// The offsets at which Word stands in Text, found by Qt's own comparison
// without case, with "ё" read as "е" on both sides.
std::vector<qsizetype> Occurrences(QString text, QString word) {
    // One letter is replaced by one letter, so the offsets found in the changed text hold for the
    // original too.
    text.replace(QChar(0x0451), QChar(0x0435)).replace(QChar(0x0401), QChar(0x0415));
    word.replace(QChar(0x0451), QChar(0x0435)).replace(QChar(0x0401), QChar(0x0415));
    std::vector<qsizetype> offsets;
    // Goes on after the end of each match, so matches do not overlap, the same rule the reader's
    // own search keeps. Word must not be empty, as the step forward is its length.
    for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(word, at + word.size(), Qt::CaseInsensitive))
        offsets.push_back(at);
    return offsets;
}

// Tests drive the window as a reader would, by keys and clicks, and judge it by the cursor, the
// status text and the result table. The window is declared last, so it is destroyed before the
// dialog log and the folder with its files.
class ReaderFind : public testing::Test {
protected:
    ReaderFind() {
        // The archive has to be in place before the window is created, and the window must be
        // active before the first key, as keys go to the widget in focus.
        CopyBundledArchive();
        form = CreateReader();
        ShowActiveReader(*form);
    }
    QPlainTextEdit& Editor() { return form->Memo1->Editor(); }
    reader::FindBar& Bar() { return form->Features().Find(); }
    // Sends the key to the widget that has the focus at that moment, so a test also fails when an
    // earlier step left the focus in the wrong place.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    // Only types the word and presses no Enter; the callers check the result straight away, so the
    // search has to follow the typing.
    void Find(const QString& word) {
        Press(Qt::Key_F, Qt::ControlModifier);
        TypeText(Bar().Text(), word);
    }
    void WaitForAllBooks() {
        // The status begins with "Searching" as long as books remain. After 5 seconds the
        // assertion fails, but it leaves only this helper and the test itself goes on.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Bar().Status().text().startsWith("Searching"); }, 5000));
    }
    QString Selected() { return Editor().textCursor().selectedText(); }
    QAbstractItemModel& Results() { return *Bar().Results().model(); }
    QString Cell(int row, int column) { return Results().index(row, column).data().toString(); }

    testing_support::TempDir dir;
    DialogLog dialogs;
    ReaderWindow form;
};

// The expected offsets come from Qt's search in the bundled text, independent of the code under
// test. The steps visit matches 0, 1 and 2, then back through 1 and 0 to the last one, then
// forward to 0 again.
TEST_F(ReaderFind, StepsThroughTheMatchesAndWrapsAtBothEnds) {
    ClickRow(*form, 0);
    Editor().setFocus();
    const QString word = QString::fromUtf8("блаженны");
    const std::vector<qsizetype> expected = Occurrences(BundledBookShown("Matthew.txt"), word);
    // Keeps the matches well apart in number, so that the first, the third and the last cannot be
    // the same one.
    ASSERT_GT(expected.size(), 9u);
    const QString count = QString::number(expected.size());

    Find(word);
    EXPECT_TRUE(Bar().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &Bar().Text());
    EXPECT_EQ(Editor().textCursor().selectionStart(), expected[0]);
    EXPECT_EQ(Selected(), QString::fromUtf8("Блаженны"));
    EXPECT_EQ(Bar().Status().text(), QString::fromUtf8("1 of ") + count + QString::fromUtf8(" — Мф 5:3"));

    Press(Qt::Key_F3);
    EXPECT_EQ(Editor().textCursor().selectionStart(), expected[1]);
    EXPECT_EQ(Bar().Status().text(), QString::fromUtf8("2 of ") + count + QString::fromUtf8(" — Мф 5:4"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Editor().textCursor().selectionStart(), expected[2]);

    // From the third match, two steps back reach the first and the third step passes the start,
    // which must lead to the last match and say so.
    Press(Qt::Key_F3, Qt::ShiftModifier);
    Press(Qt::Key_F3, Qt::ShiftModifier);
    Press(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(Editor().textCursor().selectionStart(), expected.back());
    EXPECT_TRUE(Bar().Status().text().startsWith(count + " of " + count));
    EXPECT_TRUE(Bar().Status().text().endsWith("continued from the end"));
    Press(Qt::Key_F3);
    EXPECT_EQ(Editor().textCursor().selectionStart(), expected[0]);
    EXPECT_TRUE(Bar().Status().text().endsWith("continued from the start"));
}

TEST_F(ReaderFind, HighlightsTheMatchesInViewAndLeavesTheMatchSelectedForCopying) {
    ClickRow(*form, 0);
    Find(QString::fromUtf8("БЛАЖЕННЫ"));
    Press(Qt::Key_F3);
    const QList<QTextEdit::ExtraSelection> highlights = Editor().extraSelections();
    ASSERT_FALSE(highlights.isEmpty());
    // The highlighted text is compared in small letters because the book has the word both with
    // and without a capital.
    for (const QTextEdit::ExtraSelection& highlight : highlights)
        EXPECT_EQ(highlight.cursor.selectedText().toLower(), QString::fromUtf8("блаженны"));

    // Closing the bar clears the highlights but keeps the match selected and returns the focus to
    // the text, so the copy below needs no further click.
    Press(Qt::Key_Escape);
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &Editor());
    EXPECT_TRUE(Editor().extraSelections().isEmpty());
    EXPECT_EQ(Selected(), QString::fromUtf8("Блаженны"));
    // Emptied first, so that an older clipboard content cannot satisfy the check.
    QApplication::clipboard()->clear();
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("Блаженны"));
}

TEST_F(ReaderFind, FindsYoAndYeAsOneLetterBothWays) {
    ClickRow(*form, 1);  // Mark spells "всё" with and without the dots
    const QString shown = BundledBookShown("Mark.txt");
    const std::vector<qsizetype> expected = Occurrences(shown, QString::fromUtf8("всё"));
    ASSERT_GT(expected.size(), 1u);
    // Makes sure that the book really has both spellings; otherwise the equal counts below would
    // prove nothing.
    ASSERT_TRUE(shown.contains(QString::fromUtf8("всё")) && shown.contains(QString::fromUtf8("все ")));
    for (const char* word : {"всё", "ВСЕ"}) {
        SCOPED_TRACE(word);
        // The search starts from the cursor, so it is put back to the start for the second word to
        // begin at match 1 again.
        Editor().moveCursor(QTextCursor::Start);
        Find(QString::fromUtf8(word));
        EXPECT_TRUE(Bar().Status().text().startsWith("1 of " + QString::number(expected.size())));
        Press(Qt::Key_Escape);
    }
}

TEST_F(ReaderFind, SaysSoWhenNothingMatchesAndKeepsTheSelection) {
    ClickRow(*form, 0);
    QTextCursor cursor = Editor().textCursor();
    cursor.setPosition(10);
    Editor().setTextCursor(cursor);
    Press(Qt::Key_F, Qt::ControlModifier);
    // Typed letter by letter, the word could match by its first letters and move the cursor away
    // from 10 before the whole word fails.
    Bar().Text().setText(QString::fromUtf8("Лазарь"));  // pasted at once
    EXPECT_EQ(Bar().Status().text(), "No matches");
    EXPECT_EQ(Editor().textCursor().position(), 10);
    Bar().Text().clear();
    EXPECT_EQ(Bar().Status().text(), "");
}

// The word is typed into the memo and never saved, so only a search of the shown text can find it.
// It stands before the first heading, hence "1 of 1" with no place after it.
TEST_F(ReaderFind, SearchesTheTextAsShownEditsIncluded) {
    ClickRow(*form, 17);  // Philemon
    Editor().moveCursor(QTextCursor::Start);
    TypeText(Editor(), QString::fromUtf8("Лазарь "));
    Find(QString::fromUtf8("лазарь"));
    EXPECT_EQ(Bar().Status().text(), "1 of 1");
    EXPECT_EQ(Editor().textCursor().selectionStart(), 0);
}

TEST_F(ReaderFind, FindsInATextWithoutHeadingsAndSaysItHasNone) {
    ClickRow(*form, 0);
    Editor().setPlainText(QString::fromUtf8("Лазарь\n12 Лазарь без главы"));
    Find(QString::fromUtf8("лазарь"));
    EXPECT_EQ(Bar().Status().text(), QString::fromUtf8("1 of 2 — this text has no chapter headings"));
    Press(Qt::Key_F3);
    // The second line starts at 7, after six letters and the line break, and "12 " puts the word
    // at 10. That number looks like a verse, but without a heading no place is given.
    EXPECT_EQ(Editor().textCursor().selectionStart(), 10);
}

TEST_F(ReaderFind, ListsTheMatchesInAllBooksWithTheirPlaces) {
    ClickRow(*form, 0);
    Find(QString::fromUtf8("Лазарь"));
    Bar().AllBooks().click();
    EXPECT_TRUE(Bar().Results().isVisible());
    WaitForAllBooks();
    // Counted from the bundled books, so the table must hold neither fewer nor more rows than
    // there are matches.
    int expected = 0;
    for (const Book& book : BookTable())
        expected += static_cast<int>(Occurrences(BundledBookShown(book.File), QString::fromUtf8("Лазарь")).size());
    ASSERT_EQ(Results().rowCount(), expected);
    EXPECT_TRUE(Bar().Status().text().startsWith(QString("%1 matches in 2 books").arg(expected)));
    QCoreApplication::processEvents();
    // The result table has to find its room inside the window and must not make it grow.
    EXPECT_EQ(form->Window().size(), QSize(696, 480));
    EXPECT_EQ(Cell(0, 0), QString::fromUtf8("Лк 16:20"));
    EXPECT_EQ(Cell(expected - 1, 0), QString::fromUtf8("Ин 12:2"));  // later verses say "Лазаря"
    for (int row = 0; row < expected; ++row) EXPECT_TRUE(Cell(row, 1).contains(QString::fromUtf8("Лазар"))) << row;

    // The row is looked up by its place, so the test does not depend on how many matches come
    // before it; -1 stays when there is none.
    int john11v43 = -1;
    for (int row = 0; row < expected; ++row)
        if (Cell(row, 0) == QString::fromUtf8("Ин 11:43")) john11v43 = row;
    ASSERT_GE(john11v43, 0);
    // The row must be scrolled into view first, or its rectangle would lie outside the viewport
    // and the click would miss it.
    Bar().Results().scrollTo(Results().index(john11v43, 0));
    QTest::mouseClick(Bar().Results().viewport(), Qt::LeftButton, {},
                      Bar().Results().visualRect(Results().index(john11v43, 0)).center());
    // Matthew was open, so the click has to change the row in the list, load John and then select
    // the match in the new text.
    EXPECT_TRUE(form->ListBox1->Selected(3));
    EXPECT_EQ(MemoLines(*form), LinesOf(BundledBook("John.txt")));
    EXPECT_EQ(Selected(), QString::fromUtf8("Лазарь"));
    EXPECT_TRUE(Editor().textCursor().block().text().startsWith("43 "));
    EXPECT_TRUE(dialogs.Dialogs.empty());
}

// The single letter occurs so often that one round of events leaves the search unfinished. No book
// has been chosen, which the search of all books does not need.
TEST_F(ReaderFind, ANewWordDropsTheSearchStillRunning) {
    Find(QString::fromUtf8("и"));
    Bar().AllBooks().click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Bar().Status().text().startsWith("Searching"));
    const int partial = Results().rowCount();
    Bar().Text().clear();
    TypeText(Bar().Text(), QString::fromUtf8("Лазарь"));
    WaitForAllBooks();
    // Rows left from the dropped search would keep the count at or above the partial one; the loop
    // below then looks for single rows that do not belong to the new word.
    EXPECT_LT(Results().rowCount(), partial);
    for (int row = 0; row < Results().rowCount(); ++row)
        EXPECT_TRUE(Cell(row, 1).contains(QString::fromUtf8("Лазар"))) << row;
}

TEST_F(ReaderFind, ClosingTheBarPausesTheSearchOfAllBooksAndOpeningItGoesOn) {
    Find(QString::fromUtf8("и"));
    Bar().AllBooks().click();
    QCoreApplication::processEvents();
    Press(Qt::Key_Escape);
    const int rows = Results().rowCount();
    // Waits with events running, so a search that was not paused would add rows in this time.
    QTest::qWait(100);
    EXPECT_EQ(Results().rowCount(), rows);
    // The word is not typed again: reopening the bar must take up the same search where it
    // stopped.
    Press(Qt::Key_F, Qt::ControlModifier);
    WaitForAllBooks();
    std::size_t expected = 0;
    for (const Book& book : BookTable()) expected += Occurrences(BundledBookShown(book.File), QString::fromUtf8("и")).size();
    // The exact total shows that the pause neither skipped matches nor listed some twice.
    EXPECT_EQ(static_cast<std::size_t>(Results().rowCount()), expected);
}

TEST_F(ReaderFind, SearchesWhatBookFilesThereAreAndSaysWhatItCouldNot) {
    // The files are changed after start-up has unpacked them, so the search has to read them from
    // disk when it runs. One is gone, one has no headings and one is empty; none of them may stop
    // the rest from being searched.
    std::filesystem::remove("Mark.txt");
    testing_support::WriteFile("Jude.txt", platform::gui::EncodeText(QString::fromUtf8("Иуда\r\nЛазарь без главы\r\n"),
                                                                       platform::gui::RUSSIAN_CHARSET));
    testing_support::WriteFile("Titus.txt", "");
    Find(QString::fromUtf8("Лазарь"));
    Bar().AllBooks().click();
    WaitForAllBooks();
    const QString status = Bar().Status().text();
    EXPECT_TRUE(status.contains("could not read Mark.txt")) << status.toStdString();
    // An empty file counts as one without headings, and the names follow the order of the books,
    // not the order in which they were written here.
    EXPECT_TRUE(status.contains("no chapter headings in Titus.txt, Jude.txt")) << status.toStdString();
    const int last = Results().rowCount() - 1;
    // Without chapter and verse the place falls back to the line, counted from 1: the word is in
    // the second line of the file.
    EXPECT_EQ(Cell(last, 0), QString::fromUtf8("Иуд, line 2"));
    EXPECT_EQ(Cell(last, 1), QString::fromUtf8("Лазарь без главы"));
}

TEST_F(ReaderFind, TheTextPanesMenuOpensTheFindBar) {
    ClickRow(*form, 0);
    // Queued before the menu is requested, so that it runs while the menu is open and can find it
    // as the active popup.
    QTimer::singleShot(0, [] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        for (QAction* action : popup->actions())
            if (action->text() == QString::fromUtf8("Find…")) action->trigger();
        popup->close();
    });
    // The event carries the same point twice, within the viewport and on the screen, as a real
    // right click does.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(20, 20), Editor().viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(Editor().viewport(), &request);
    EXPECT_TRUE(Bar().isVisible());
}

}  // namespace
