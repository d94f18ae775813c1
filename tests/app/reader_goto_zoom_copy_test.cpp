// Going to a chapter or verse, the size of the text, and copying whole
// verses with their reference, with the keys a reader uses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>

#include "app/reader_features.h"
#include "tests/app/reader_support.h"

namespace {

using namespace reader_testing;

// Fixture of the key tests: each test gets its own folder, dialog log and reader window. The
// members are destroyed in reverse order, so the window goes first, while its folder and the
// dialog log still exist; keep form declared last.
class ReaderKeys : public testing::Test {
protected:
    ReaderKeys() {
        // The archive must be in the current folder before the window is made, because the books
        // are extracted during creation.
        CopyBundledArchive();
        form = CreateReader();
        ShowActiveReader(*form);
        ClickRow(*form, 0);  // Matthew
        // The click was on the list, so the focus is moved to the text pane, where the tests'
        // first key must land.
        Editor().setFocus();
    }
    QPlainTextEdit& Editor() { return form->Memo1->Editor(); }
    reader::GotoBar& Bar() { return form->Features().Goto(); }
    // The key goes to whichever widget has the focus at that moment, so one helper serves both the
    // editor and the go-to bar. It needs an active window: without one Qt reports no focus widget.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    // The digits are sent straight to the bar's field, but Return goes to the focused widget, so
    // Ctrl+G must have moved the focus into the bar. A refused place leaves the bar open, and the
    // caller has to close it.
    void GoTo(const char* place) {
        Press(Qt::Key_G, Qt::ControlModifier);
        QTest::keyClicks(&Bar().Text(), place);
        Press(Qt::Key_Return);
    }
    // The block at the top of the text pane.
    QTextBlock TopBlock() { return Editor().cursorForPosition(QPoint(2, 2)).block(); }
    // Qt gives -1 here for a font sized in points, so the checks also need the editor's font to be
    // set in pixels.
    int EditorPixels() { return Editor().font().pixelSize(); }

    testing_support::TempDir dir;
    DialogLog dialogs;
    ReaderWindow form;
};

TEST_F(ReaderKeys, GoesToAChapterWithItsHeadingAtTheTop) {
    // Two jumps forward, then one back from 27 to 2, so that the heading must reach the top
    // whichever way the text scrolls.
    for (const char* chapter : {"5", "27", "2"}) {
        SCOPED_TRACE(chapter);
        GoTo(chapter);
        const QString heading = QString::fromUtf8("Глава ") + chapter;
        EXPECT_FALSE(Bar().isVisible());
        EXPECT_EQ(QApplication::focusWidget(), &Editor());
        // The whole line is compared, so a jump to 2 that stopped at the heading of chapter 27
        // would fail.
        EXPECT_EQ(Editor().textCursor().block().text(), heading);
        EXPECT_EQ(Editor().textCursor().positionInBlock(), 0);
        EXPECT_FALSE(Editor().textCursor().hasSelection());
        EXPECT_EQ(TopBlock().text(), heading);
    }
}

TEST_F(ReaderKeys, GoesToAVerseAndSelectsIt) {
    GoTo("5:3");
    // selectedText() would show a taken line end as an extra separator character, so equality also
    // proves that the selection stops at the verse's last letter.
    EXPECT_EQ(Editor().textCursor().selectedText(),
              QString::fromUtf8("3 Блаженны нищие духом, ибо их есть Царство Небесное."));
    EXPECT_EQ(TopBlock().text(), Editor().textCursor().block().text());
    EXPECT_EQ(QApplication::focusWidget(), &Editor());
}

TEST_F(ReaderKeys, AnOutOfRangePlaceSaysSoAndMovesNothing) {
    GoTo("5:3");
    // The successful jump to 5:3 gives a caret and scroll position away from the start, so a
    // refused request that went back to the top would be noticed.
    const int position = Editor().textCursor().position();
    const int scroll = Editor().verticalScrollBar()->value();
    // Both ends of the chapter range, a verse past its chapter's end and a word. 5:49 names a
    // chapter that exists, yet fails because chapter 5 stops at 48.
    const struct {
        const char* Request;
        const char* Problem;
    } cases[] = {
        {"29", "There is no chapter 29: the chapters run from 1 to 28"},
        {"5:49", "There is no verse 5:49: chapter 5 has verses 1 to 48"},
        {"0", "There is no chapter 0: the chapters run from 1 to 28"},
        {"five", "Type a chapter, or chapter:verse, as 5 or 5:3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Request);
        GoTo(c.Request);
        EXPECT_TRUE(Bar().isVisible());
        EXPECT_EQ(Bar().Status().text(), c.Problem);
        EXPECT_EQ(Editor().textCursor().position(), position);
        EXPECT_EQ(Editor().verticalScrollBar()->value(), scroll);
        // Closing the bar in each round means that the next round's visible bar was opened by its
        // own request.
        Press(Qt::Key_Escape);
        EXPECT_FALSE(Bar().isVisible());
    }
}

TEST_F(ReaderKeys, GoingToAChapterInATextWithoutHeadingsSaysSo) {
    // Replaces the book loaded by the fixture with two lines that look like verses but stand under
    // no heading.
    Editor().setPlainText(QString::fromUtf8("1 стих\n2 стих"));
    GoTo("1");
    EXPECT_EQ(Bar().Status().text(), "This text has no chapter headings");
}

TEST_F(ReaderKeys, ZoomsTheTextAloneAndResetsToFourteenPoints) {
    const QFont list = form->ListBox1->Widget().font();
    // The pixel sizes fit points times 96/72, rounded: 14 points give 18.67, so 19; 16 give 21.33,
    // so 21; 18 give 24 and 12 give 16. One step is two points.
    ASSERT_EQ(EditorPixels(), 19);
    Press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(EditorPixels(), 21);  // 16 points
    Press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(EditorPixels(), 24);  // 18 points
    Press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(EditorPixels(), 21);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(EditorPixels(), 16);  // 12 points
    // From 12 points one press returns to 14; the next check shows that the typeface is kept.
    Press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(EditorPixels(), 19);
    EXPECT_EQ(Editor().font().family(), "Times New Roman");

    // A scroll area takes its wheel events through the viewport, so they are sent there and not to
    // the editor itself.
    QWidget& viewport = *Editor().viewport();
    const QPointF at(10, 10);
    // An angle of 120 is one notch of an ordinary mouse wheel, and with Ctrl held it must equal
    // one press of Ctrl+Plus.
    QWheelEvent up(at, viewport.mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                   false);
    QApplication::sendEvent(&viewport, &up);
    EXPECT_EQ(EditorPixels(), 21);
    QWheelEvent down(at, viewport.mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::ControlModifier,
                     Qt::NoScrollPhase, false);
    // The same event is sent twice, for two steps down: 21 to 19, then 19 to 16.
    QApplication::sendEvent(&viewport, &down);
    QApplication::sendEvent(&viewport, &down);
    EXPECT_EQ(EditorPixels(), 16);

    EXPECT_EQ(form->ListBox1->Widget().font(), list);
    // The editor is at 16 pixels here, yet the memo's own font still says 19: zooming must not
    // write to that property.
    EXPECT_EQ(form->Memo1->Font().Height, -19);
}

TEST_F(ReaderKeys, CopiesWholeVersesWithTheirReference) {
    const QTextDocument& document = *Editor().document();
    auto line = [&document](int number) { return document.findBlockByNumber(number); };
    // Lines of Matthew: 0 title, 2 "Глава 1", then chapter 5's heading and verses.
    int heading5 = -1;
    for (int k = 0; k < document.blockCount(); ++k)
        if (line(k).text() == QString::fromUtf8("Глава 5")) heading5 = k;
    // Stops the test if the heading was not found, since the line numbers below are all counted
    // from it.
    ASSERT_GT(heading5, 0);
    // Each verse has one line, so verse n of chapter 5 is n lines below the heading.
    const QTextBlock verse3 = line(heading5 + 3);
    const QTextBlock verse5 = line(heading5 + 5);
    ASSERT_TRUE(verse3.text().startsWith("3 "));
    // One empty line precedes the heading, which puts the last verse of chapter 4 two lines above
    // it.
    const QTextBlock verse4_25 = line(heading5 - 2);
    ASSERT_TRUE(verse4_25.text().startsWith("25 "));
    // End is exclusive, and a block's length counts its line end: position + length - 1 stops
    // after the last letter, while position + length reaches the start of the next verse, which
    // must not enter the reference. The partial case skips "3 " and takes eight letters, so it is
    // copied without a reference.
    const struct {
        const char* Name;
        int Start;
        int End;
        QString Expected;
    } cases[] = {
        {"a range", verse3.position(), verse5.position() + verse5.length() - 1,
         verse3.text() + "\n" + line(heading5 + 4).text() + "\n" + verse5.text() + QString::fromUtf8("\nМф 5:3–5")},
        {"a verse with its line end", verse3.position(), verse3.position() + verse3.length(),
         verse3.text() + QString::fromUtf8("\nМф 5:3")},
        {"over a chapter heading", verse4_25.position(), line(heading5 + 1).position() + line(heading5 + 1).length() - 1,
         verse4_25.text() + "\n\n" + QString::fromUtf8("Глава 5\n") + line(heading5 + 1).text() +
             QString::fromUtf8("\nМф 4:25–5:1")},
        {"part of a verse", verse3.position() + 2, verse3.position() + 10, verse3.text().mid(2, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTextCursor cursor(Editor().document());
        cursor.setPosition(c.Start);
        cursor.setPosition(c.End, QTextCursor::KeepAnchor);
        Editor().setTextCursor(cursor);
        // Without this, a copy that did nothing would leave the previous case's text to be
        // compared.
        QApplication::clipboard()->clear();
        Press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), c.Expected);
    }
}

TEST_F(ReaderKeys, TheMenusCopyAddsTheReferenceToo) {
    GoTo("5:3");
    // Queued before the menu is asked for, because sending the context menu event does not return
    // until the menu closes; the timer fires inside the menu's own loop.
    QTimer::singleShot(0, [] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        for (QAction* action : popup->actions())
            if (action->objectName() == "edit-copy") action->trigger();
        // Triggering the action from code does not close the menu, so it is closed here to let the
        // sendEvent below return.
        popup->close();
    });
    QApplication::clipboard()->clear();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(20, 20), Editor().mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(&Editor(), &request);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QString::fromUtf8("3 Блаженны нищие духом, ибо их есть Царство Небесное.\nМф 5:3"));
}

}  // namespace
