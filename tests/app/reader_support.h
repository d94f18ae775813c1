// Helpers of the reader's tests: the application object of the test
// program, the book table as the reader must show it, the bundled data, and
// a reader window made in a fresh current folder with its dialogs recorded.
#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "app/zelk1.h"
#include "platform/dialog.h"
#include "platform/gui/application.h"
#include "tests/support/test_support.h"

namespace reader_testing {

platform::gui::TApplication& TestApplication();

struct Book {
    std::string Item;  // the list's text
    std::string File;  // the file that row loads
};
// The 27 rows, in list order.
const std::vector<Book>& BookTable();

// The bundled archive copied into the current folder.
void CopyBundledArchive();
// The bytes of a book text as bundled in data/books/.
std::string BundledBook(const std::string& file);
// A bundled book as the text pane shows it: decoded from Windows-1251, its
// lines joined with LF, without the last line end.
QString BundledBookShown(const std::string& file);
// A text's lines as the memo takes them: split at CR LF, without the last line end.
std::vector<std::string> LinesOf(const std::string& text);

// A dialog together with whether any window was on screen when it came.
struct ShownDialog {
    std::string Text;
    platform::DialogKind Kind;
    platform::DialogButton Button;
    bool WhileWindowVisible;
};

// Records the dialogs shown while it lives.
class DialogLog {
public:
    DialogLog();
    ~DialogLog();
    DialogLog(const DialogLog&) = delete;
    DialogLog& operator=(const DialogLog&) = delete;
    std::vector<ShownDialog> Dialogs;

private:
    platform::DialogFunction previous_;
};

using ReaderWindow = platform::gui::FormHandle<TForm1>;

// Creates the reader window as the program does (description read, OnCreate
// run); the window is not shown.
ReaderWindow CreateReader();
// Shows the window and waits until it is on the (offscreen) screen.
void ShowReader(TForm1& form);
// Shows the window and makes it the active one, so that its shortcuts work.
void ShowActiveReader(TForm1& form);
// Types Text into Widget key by key, letters beyond Latin-1 included.
void TypeText(QWidget& widget, const QString& text);
// Clicks list row Row with the mouse; the window must be shown.
void ClickRow(TForm1& form, int row);
// The memo's lines as bytes in its character set.
std::vector<std::string> MemoLines(const TForm1& form);

}  // namespace reader_testing
