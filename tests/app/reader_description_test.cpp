// The reader window's description reaches the widgets: geometry, caption,
// fonts and character sets, the list in order, the menu, the extractor's settings.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

#include "platform/form_reader.h"
#include "platform/gui/menu.h"
#include "tests/app/reader_support.h"

namespace {

using namespace reader_testing;
using tqzip::RegisterUnZipClass;
using tqzip::TUnZip;
using platform::gui::DEFAULT_CHARSET;
using platform::gui::RUSSIAN_CHARSET;

// The window is created as the last member, after the folder and the dialog log, and no archive is
// copied: these tests need only the description, not the books.
class ReaderDescription : public testing::Test {
protected:
    testing_support::TempDir dir;
    DialogLog dialogs;
    ReaderWindow form = CreateReader();
};

TEST_F(ReaderDescription, PlacesAndNamesTheWindow) {
    ShowReader(*form);
    EXPECT_EQ(form->Name(), "Form1");
    EXPECT_EQ(form->Window().pos(), QPoint(206, 136));
    // This is the size of the whole window with the menu bar in it; the client area is lower by
    // the height of that bar.
    EXPECT_EQ(form->Window().size(), QSize(696, 480));
    EXPECT_EQ(form->Window().windowTitle(), "Form1");
    EXPECT_EQ(form->Window().palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
}

TEST_F(ReaderDescription, SetsTheFontsAndTheirCharacterSets) {
    // Each case sets the widget's real font beside the component's own font record, because the
    // character set is kept in the record while family and size are read from the widget.
    struct Expected {
        const QWidget* Widget;
        const platform::gui::TFont& Font;
        const char* Family;
        int PixelSize;
        platform::gui::TFontCharset Charset;
        QColor Color;
        // The window draws its text in the WindowText role, the list and the memo in Text, so the
        // colour has to be looked up under the role that the widget uses.
        QPalette::ColorRole Role;
    };
    const QColor windowText = QApplication::palette().color(QPalette::Text);
    const Expected cases[] = {
        {&form->Window(), form->Font(), "MS Sans Serif", 11, DEFAULT_CHARSET, windowText, QPalette::WindowText},
        {&form->Memo1->Widget(), form->Memo1->Font(), "Times New Roman", 19, RUSSIAN_CHARSET, QColor(0, 0, 0x80),
         QPalette::Text},
        {&form->ListBox1->Widget(), form->ListBox1->Font(), "Times New Roman", 19, RUSSIAN_CHARSET, windowText,
         QPalette::Text},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.Family);
        // Qt reports the family that was asked for, so this check does not depend on the font
        // being installed.
        EXPECT_EQ(e.Widget->font().family(), e.Family);
        EXPECT_EQ(e.Widget->font().pixelSize(), e.PixelSize);
        EXPECT_FALSE(e.Widget->font().bold() || e.Widget->font().italic() || e.Widget->font().underline() ||
                     e.Widget->font().strikeOut());
        EXPECT_EQ(e.Font.Charset, e.Charset);
        EXPECT_EQ(e.Widget->palette().color(e.Role), e.Color);
    }
}

// Both rectangles are relative to the client area. The list takes 145 pixels at the left and the
// memo starts right there, which leaves it 696 - 145 = 551.
TEST_F(ReaderDescription, LaysOutTheListLeftAndTheMemoInTheRest) {
    ShowReader(*form);
    const QRect list = form->ListBox1->Widget().geometry();
    const QRect memo = form->Memo1->Widget().geometry();
    const QRect client = form->ListBox1->Widget().parentWidget()->rect();
    EXPECT_EQ(list, QRect(0, 0, 145, client.height()));
    EXPECT_EQ(memo, QRect(145, 0, client.width() - 145, client.height()));
    EXPECT_EQ(client.width(), 696);
    // The client area is the window less the menu bar.
    EXPECT_EQ(client.height(), 480 - form->Menu()->Bar().height());
}

TEST_F(ReaderDescription, PutsTheMemoFirstInTabOrderAndTheListSecond) {
    ShowReader(*form);
    form->Window().activateWindow();
    // Qt names a focus widget only once the window is active, so the wait has to come before the
    // first focus check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form->Window()));
    EXPECT_EQ(QApplication::focusWidget(), &form->Memo1->Widget());
    // The key is sent to the memo, an editable text, and must move the focus on instead of typing
    // a tab into it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &form->ListBox1->Widget());
}

TEST_F(ReaderDescription, ListsTheBooksInOrderOneSelectable) {
    ShowReader(*form);
    const QListWidget& list = form->ListBox1->List();
    ASSERT_EQ(list.count(), 27);
    for (int row = 0; row < 27; ++row) EXPECT_EQ(list.item(row)->text().toStdString(), BookTable()[row].Item);
    EXPECT_EQ(list.item(8)->text(), "Galations");
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list.visualItemRect(list.item(1)).height(), 21);
    // The distance between two rows equals the row height, so there is no gap between them.
    EXPECT_EQ(list.visualItemRect(list.item(1)).top() - list.visualItemRect(list.item(0)).top(), 21);
    // No book is chosen at the start; loading waits for the reader's first selection.
    EXPECT_TRUE(list.selectedItems().isEmpty());
}

TEST_F(ReaderDescription, MakesTheMemoAWrappingEditablePaneWithAVerticalScrollBar) {
    const QPlainTextEdit& editor = form->Memo1->Editor();
    // A memo without text reports one empty line, not an empty list.
    EXPECT_EQ(form->Memo1->Lines(), std::vector<std::string>{""});
    EXPECT_EQ(editor.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_FALSE(editor.isReadOnly());
    EXPECT_EQ(editor.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(editor.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(ReaderDescription, GivesTheWindowAFileMenuWithClose) {
    const QMenuBar& bar = form->Menu()->Bar();
    EXPECT_EQ(bar.parentWidget(), &form->Window());
    ASSERT_EQ(bar.actions().size(), 1);
    const QAction* file = bar.actions()[0];
    EXPECT_EQ(file->text(), "File");
    ASSERT_NE(file->menu(), nullptr);
    ASSERT_EQ(file->menu()->actions().size(), 1);
    EXPECT_EQ(file->menu()->actions()[0]->text(), "Close");
    auto* close1 = dynamic_cast<platform::gui::TMenuItem*>(form->FindComponent("Close1"));
    ASSERT_NE(close1, nullptr);
    // Compares addresses: the component found by name and the entry in the visible menu must share
    // one action, not two with the same text.
    EXPECT_EQ(&close1->Action(), file->menu()->actions()[0]);
}

// The values are read back through the getters after the window's description was loaded, and both
// event handlers must still be unset.
TEST_F(ReaderDescription, SetsTheExtractorThroughItsSetters) {
    EXPECT_EQ(form->UnZip1->ArcName(), "VUDUVEDEZ.zip");
    EXPECT_EQ(form->UnZip1->ExtrPath(), "c:\\redid\\");
    EXPECT_EQ(form->UnZip1->Files(), "*.txt");
    EXPECT_FALSE(form->UnZip1->Overwrite);
    EXPECT_FALSE(form->UnZip1->OnError);
    EXPECT_FALSE(form->UnZip1->OnProgress);
}

TEST(ExtractorStreaming, GoesThroughTheComponentsSetters) {
    // The class is registered first, since the text below names it only as "TUnZip" and the
    // reading has to find it by that name.
    RegisterUnZipClass();
    platform::TComponent root(nullptr);
    platform::ReadComponent(root, "TRoot",
                            "object Root: TRoot\n"
                            "  object UnZip1: TUnZip\n"
                            "    ArcName = 'books'\n"
                            "    ExtrPath = 'D:\\OUT'\n"
                            "    Files = '*.txt'\n"
                            "    Overwrite = True\n"
                            "  end\n"
                            "end\n");
    auto& unzip = dynamic_cast<TUnZip&>(*root.FindComponent("UnZip1"));
    EXPECT_EQ(unzip.ArcName(), "books");
    // The setter ends the folder with a backslash: "D:\OUT" in the text comes back as "D:\OUT\". A
    // value written straight to the field would lack it. The archive name, by contrast, comes back
    // without an added extension.
    EXPECT_EQ(unzip.ExtrPath(), "D:\\OUT\\");
    EXPECT_EQ(unzip.Files(), "*.txt");
    EXPECT_TRUE(unzip.Overwrite);
}

// The first part looks for widgets that the description does not account for, the second opens and
// closes each bar and compares the geometry taken here.
TEST_F(ReaderDescription, ShowsNoReaderFeatureUntilAskedFor) {
    ShowReader(*form);
    const QWidget* client = form->ListBox1->Widget().parentWidget();
    const QRect list = form->ListBox1->Widget().geometry();
    const QRect memo = form->Memo1->Widget().geometry();
    // Every widget on screen is the menu bar, the client area, or a part of the list or the memo.
    for (const QWidget* widget : form->Window().findChildren<QWidget*>()) {
        // Widgets of the reader's extra features may exist already, as long as they stay hidden.
        if (!widget->isVisible()) continue;
        const bool described = widget == &form->Menu()->Bar() || widget == client ||
                               widget == &form->ListBox1->Widget() || widget == &form->Memo1->Widget() ||
                               form->ListBox1->Widget().isAncestorOf(widget) ||
                               form->Memo1->Widget().isAncestorOf(widget);
        EXPECT_TRUE(described) << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
    EXPECT_TRUE(form->Memo1->Editor().extraSelections().isEmpty());
    EXPECT_EQ(form->Memo1->Editor().font().pixelSize(), 19);

    // A bar opened and closed again leaves the window as it was.
    form->Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form->Window()));
    for (Qt::Key key : {Qt::Key_F, Qt::Key_G}) {
        QTest::keyClick(&form->Window(), key, Qt::ControlModifier);
        // Pending layout events have to run before the geometry is read, or the old sizes would be
        // seen.
        QCoreApplication::processEvents();
        // The bar takes its room from the memo, more than 0 and less than 60 pixels, and the
        // window keeps its size.
        EXPECT_LT(form->Memo1->Widget().height(), memo.height());
        EXPECT_GT(form->Memo1->Widget().height(), memo.height() - 60);
        // Escape goes to whichever widget now has the focus, so closing works only if opening the
        // bar left the focus where the key is handled.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->ListBox1->Widget().geometry(), list);
        EXPECT_EQ(form->Memo1->Widget().geometry(), memo);
        EXPECT_EQ(form->Window().size(), QSize(696, 480));
    }
    // Neither shortcut may have typed anything into the memo.
    EXPECT_EQ(form->Memo1->Lines(), std::vector<std::string>{""});
}

// The submenu entries File1 and Close1 are components of the window itself, next to the menu that
// shows them. The exact count also means that the extra features add no component of their own.
TEST_F(ReaderDescription, DeclaresTheComponentsInOrder) {
    const std::vector<std::string> names = {"Memo1", "ListBox1", "UnZip1", "MainMenu1", "File1", "Close1"};
    ASSERT_EQ(form->ComponentCount(), 6);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(form->Component(k).Name(), names[static_cast<std::size_t>(k)]);
}

}  // namespace
