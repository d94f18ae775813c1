// Start-up extraction and the loading of books on selection.
#include <gtest/gtest.h>

#include <QTest>

#include "tests/app/reader_support.h"

namespace {

using namespace reader_testing;
using testing_support::Exists;

class ReaderBooks : public testing::Test {
protected:
    // Members are built before this body runs, so the temporary folder exists when the archive is
    // copied. The copy must precede CreateReader, which unpacks it; each test therefore creates
    // the window itself.
    ReaderBooks() { CopyBundledArchive(); }
    testing_support::TempDir dir;
    DialogLog dialogs;
};

// Creating the window is enough to unpack the books; it is not shown here. The files are compared
// byte for byte with the bundled ones.
TEST_F(ReaderBooks, StartUpExtractsEveryBookBeforeTheWindowShows) {
    ReaderWindow form = CreateReader();
    EXPECT_FALSE(form->Window().isVisible());
    EXPECT_TRUE(dialogs.Dialogs.empty());
    for (const Book& book : BookTable()) {
        SCOPED_TRACE(book.File);
        ASSERT_TRUE(Exists(book.File));
        EXPECT_EQ(testing_support::ReadFile(book.File), testing_support::BytesOf(BundledBook(book.File)));
    }
}

TEST_F(ReaderBooks, EachRowLoadsTheFileOfItsRow) {
    ReaderWindow form = CreateReader();
    ShowReader(*form);
    for (int row = 0; row < 27; ++row) {
        const Book& book = BookTable()[static_cast<std::size_t>(row)];
        SCOPED_TRACE(book.File);
        ClickRow(*form, row);
        EXPECT_TRUE(form->ListBox1->Selected(row));
        // Compares undecoded lines, so a wrong character set cannot hide or cause a difference
        // here.
        EXPECT_EQ(MemoLines(*form), LinesOf(BundledBook(book.File)));
    }
    EXPECT_TRUE(dialogs.Dialogs.empty());
}

// The label in the list and the file name are spelled differently, so the file has to be chosen by
// row and cannot be built from the label.
TEST_F(ReaderBooks, RowEightShowsGalationsAndLoadsGalatians) {
    ReaderWindow form = CreateReader();
    ShowReader(*form);
    ClickRow(*form, 8);
    EXPECT_EQ(form->ListBox1->List().item(8)->text(), "Galations");
    EXPECT_EQ(form->Memo1->Editor().toPlainText().section('\n', 0, 0),
              QString::fromUtf8("Послание к Галатам Святого Апостола Павла"));
    EXPECT_EQ(MemoLines(*form), LinesOf(BundledBook("Galatians.txt")));
}

TEST_F(ReaderBooks, ShowsTheWindows1251TextDecoded) {
    ReaderWindow form = CreateReader();
    ShowReader(*form);
    ClickRow(*form, 0);
    const QStringList lines = form->Memo1->Editor().toPlainText().split('\n');
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0], QString::fromUtf8("Евангелие от Матфея"));
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], QString::fromUtf8("Глава 1"));
    EXPECT_EQ(lines[3], QString::fromUtf8("1 Родословие Иисуса Христа, Сына Давидова, Сына Авраамова."));
    // The file itself stays as it was unpacked.
    EXPECT_EQ(testing_support::ReadFile("Matthew.txt"), testing_support::BytesOf(BundledBook("Matthew.txt")));
}

// Keys go to the list widget itself. Row 3 is John and row 4 is Acts, so moving down and up again
// must load each file without a click.
TEST_F(ReaderBooks, TheKeyboardChangesTheBookToo) {
    ReaderWindow form = CreateReader();
    ShowReader(*form);
    ClickRow(*form, 3);
    QTest::keyClick(&form->ListBox1->List(), Qt::Key_Down);
    EXPECT_TRUE(form->ListBox1->Selected(4));
    EXPECT_EQ(MemoLines(*form), LinesOf(BundledBook("Acts.txt")));
    QTest::keyClick(&form->ListBox1->List(), Qt::Key_Up);
    EXPECT_EQ(MemoLines(*form), LinesOf(BundledBook("John.txt")));
}

TEST_F(ReaderBooks, ReselectingReloadsAndDiscardsEdits) {
    ReaderWindow form = CreateReader();
    ShowReader(*form);
    ClickRow(*form, 16);
    QPlainTextEdit& editor = form->Memo1->Editor();
    editor.setFocus();
    editor.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&editor, "edited ");
    // Makes sure that the typing reached the memo; without it the checks below would pass on a
    // text that was never changed.
    ASSERT_TRUE(editor.toPlainText().startsWith("edited "));
    // Another row is chosen in between so that the second click on row 16 changes the selection
    // and loads the file again. The edit lived only in the memo, so the file still equals the
    // bundled one.
    ClickRow(*form, 17);
    ClickRow(*form, 16);
    EXPECT_EQ(MemoLines(*form), LinesOf(BundledBook("Titus.txt")));
    EXPECT_EQ(testing_support::ReadFile("Titus.txt"), testing_support::BytesOf(BundledBook("Titus.txt")));
}

}  // namespace
