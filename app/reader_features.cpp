/*
 * Joins the form's text pane and book list to the find bar, the go-to bar, the shortcuts, the zoom
 * and the verse copy. Signals and keys land in the private methods here, which pass the needle to
 * the search of the shown book and, while all books are ticked, to the library search as well.
 * Both searches share one status line, put together in ShowFindStatus. The list's click handler is
 * wrapped, so that shown_ learns which book was loaded before a match or a reference relies on it.
 */
#include "app/reader_features.h"

#include "app/cyrillic_fold.h"
#include "app/goto_target.h"
#include "app/zelk1.h"
#include "platform/gui/charset.h"

namespace reader {

// Members are built in the order the header declares them, so shown_ exists before find_ and copy_
// are given it, and copy_ before menu_. The bars come after menu_, whose callbacks use them only
// once a command is chosen. Memo1, ListBox1 and BookFiles must be set by now, as TForm1::Loaded
// sees to.
ReaderFeatures::ReaderFeatures(TForm1& form)
    : form_(form),
      editor_(form.Memo1->Editor()),
      shown_(*form.Memo1),
      find_(*form.Memo1, shown_),
      library_(form.BookFiles, form.Memo1->Font().Charset),
      zoom_(editor_),
      copy_(editor_, shown_),
      menu_(editor_, copy_, [this] { OpenFind(); }, [this] { OpenGoto(); }),
      findBar_(std::make_unique<FindBar>(nullptr)),
      gotoBar_(std::make_unique<GotoBar>(nullptr)) {
    form.AddBottomWidget(*findBar_);
    form.AddBottomWidget(*gotoBar_);
    findBar_->Results().setModel(&library_.Model());

    // The list's handler loads the book; when it has, the pane shows that book.
    platform::TNotifyEvent load = form.ListBox1->OnClick;
    // load is a copy taken before OnClick is replaced; calling OnClick from inside the new handler
    // would call that handler again.
    form.ListBox1->OnClick = [this, load](platform::TObject* sender) {
        if (load) load(sender);
        BookLoaded();
    };

    QLineEdit& text = findBar_->Text();
    QObject::connect(&text, &QLineEdit::textChanged, &text, [this](const QString& needle) { NeedleChanged(needle); });
    QObject::connect(&text, &QLineEdit::returnPressed, &text, [this] { FindNext(); });
    QObject::connect(&findBar_->NextButton(), &QPushButton::clicked, &text, [this] { FindNext(); });
    QObject::connect(&findBar_->PreviousButton(), &QPushButton::clicked, &text, [this] { FindPrevious(); });
    QObject::connect(&findBar_->AllBooks(), &QCheckBox::toggled, &text, [this](bool on) { AllBooksToggled(on); });
    QObject::connect(&findBar_->CloseButton(), &QToolButton::clicked, &text, [this] { CloseFind(); });
    QTreeView& results = findBar_->Results();
    QObject::connect(&results, &QTreeView::clicked, &results, [this](const QModelIndex& index) { OpenMatch(index); });
    // Where the platform activates items by a single click, both signals come for one click; the
    // second call just selects the same match again.
    QObject::connect(&results, &QTreeView::activated, &results, [this](const QModelIndex& index) { OpenMatch(index); });
    library_.OnProgress = [this] { ShowFindStatus(); };

    QLineEdit& place = gotoBar_->Text();
    QObject::connect(&place, &QLineEdit::returnPressed, &place, [this] { GoTo(); });
    QObject::connect(&place, &QLineEdit::textEdited, &place, [this] { gotoBar_->Status().clear(); });
    QObject::connect(&gotoBar_->CloseButton(), &QToolButton::clicked, &place, [this] { CloseGoto(); });

    AddShortcut(QKeySequence::Find, [this] { OpenFind(); });
    AddShortcut(Qt::Key_F3, [this] { FindNext(); });
    AddShortcut(Qt::SHIFT | Qt::Key_F3, [this] { FindPrevious(); });
    AddShortcut(Qt::CTRL | Qt::Key_G, [this] { OpenGoto(); });
    AddShortcut(Qt::CTRL | Qt::Key_Plus, [this] { zoom_.In(); });
    AddShortcut(Qt::CTRL | Qt::Key_Equal, [this] { zoom_.In(); });
    AddShortcut(Qt::CTRL | Qt::Key_Minus, [this] { zoom_.Out(); });
    AddShortcut(Qt::CTRL | Qt::Key_0, [this] { zoom_.Reset(); });
    AddShortcut(Qt::Key_Escape, [this] {
        if (gotoBar_->isVisible()) CloseGoto();
        if (findBar_->isVisible()) CloseFind();
    });
    // Escape must be the last shortcut added, for back() to be it. Growth of the vector moves the
    // owning pointers, not the QShortcut, so escape_ stays valid.
    escape_ = shortcuts_.back().get();
    UpdateEscape();
}

void ReaderFeatures::AddShortcut(const QKeySequence& keys, std::function<void()> action) {
    auto shortcut = std::make_unique<QShortcut>(keys, &form_.Window());
    QObject::connect(shortcut.get(), &QShortcut::activated, shortcut.get(), std::move(action));
    shortcuts_.push_back(std::move(shortcut));
}

// Reads the state from the bars themselves, so it has to run after each show or hide. While
// disabled, the shortcut leaves Escape to the focused control.
void ReaderFeatures::UpdateEscape() { escape_->setEnabled(findBar_->isVisible() || gotoBar_->isVisible()); }

void ReaderFeatures::OpenFind() {
    gotoBar_->hide();
    findBar_->show();
    find_.SetHighlighting(true);
    if (findBar_->AllBooks().isChecked()) library_.Resume();
    ShowFindStatus();
    findBar_->Text().setFocus();
    // Typing now replaces the old needle, while Return searches for it again.
    findBar_->Text().selectAll();
    UpdateEscape();
}

void ReaderFeatures::CloseFind() {
    library_.Stop();
    find_.SetHighlighting(false);
    findBar_->hide();
    editor_.setFocus();
    // Comes after hide(): the bar no longer counts as visible, so the library's part drops out of
    // the status.
    ShowFindStatus();
    UpdateEscape();
}

void ReaderFeatures::OpenGoto() {
    // CloseFind gives the focus to the pane, so it must come before the go-to field takes it.
    if (findBar_->isVisible()) CloseFind();
    gotoBar_->Status().clear();
    gotoBar_->show();
    gotoBar_->Text().setFocus();
    gotoBar_->Text().selectAll();
    UpdateEscape();
}

void ReaderFeatures::CloseGoto() {
    gotoBar_->hide();
    editor_.setFocus();
    UpdateEscape();
}

void ReaderFeatures::BookLoaded() {
    // With several rows selected the last one wins, just as in ListBox1Click, where each load
    // replaces the text of the one before.
    for (int row = 0; row < static_cast<int>(form_.BookFiles.size()); ++row)
        if (form_.ListBox1->Selected(row)) shown_.SetBook(row);
    if (findBar_->isVisible()) NeedleChanged(findBar_->Text().text());
}

void ReaderFeatures::NeedleChanged(const QString& needle) {
    find_.SetNeedle(needle);
    if (findBar_->AllBooks().isChecked()) library_.Start(needle);
    ShowFindStatus();
}

void ReaderFeatures::AllBooksToggled(bool on) {
    findBar_->Results().setVisible(on);
    // Start and not Resume: the needle may have changed while the box was off, and NeedleChanged
    // does not pass it to library_ then.
    if (on)
        library_.Start(findBar_->Text().text());
    else
        library_.Stop();
    ShowFindStatus();
}

void ReaderFeatures::ShowFindStatus() {
    QString status = find_.Status();
    if (findBar_->AllBooks().isChecked() && findBar_->isVisible()) {
        const QString all = library_.Status();
        if (!all.isEmpty()) status = all + (status.isEmpty() ? QString() : QString::fromUtf8(" · this book: ") + status);
    }
    findBar_->Status().setText(status);
    findBar_->Status().setToolTip(status);
}

void ReaderFeatures::FindNext() {
    find_.Next();
    ShowFindStatus();
}

void ReaderFeatures::FindPrevious() {
    find_.Previous();
    ShowFindStatus();
}

void ReaderFeatures::OpenMatch(const QModelIndex& index) {
    if (!index.isValid()) return;
    // A copy, because choosing the row below can load a book, and BookLoaded then starts the
    // library search again, which may change the model's rows.
    const BookMatch match = library_.Model().Match(index.row());
    if (shown_.Book() != match.Book || !form_.ListBox1->Selected(match.Book))
        form_.ListBox1->List().setCurrentRow(match.Book);
    if (shown_.Book() != match.Book) return;
    // The pane's text may have been edited: the match is selected where it still stands.
    const BookLayout& layout = shown_.Layout();
    if (match.Line >= layout.Lines().size()) return;
    const BookLine& line = layout.Lines()[match.Line];
    // Byte offsets serve as cursor positions, since the encoded text has one byte for each
    // position: a line starting at 120 with Column 7 gives 127, and Length 4 selects 127 to 131.
    const std::size_t start = line.Start + match.Column;
    const std::string& folded = shown_.Folded();
    QTextCursor cursor = editor_.textCursor();
    cursor.setPosition(static_cast<int>(line.Start));
    const std::string needle = FoldedText(platform::gui::EncodeText(findBar_->Text().text(), form_.Memo1->Font().Charset));
    // The bounds are tested first, so compare never gets a start beyond the text, for which it
    // would throw. If the text differs, the cursor stays at the line's start with nothing
    // selected.
    if (start + match.Length <= line.End && folded.compare(start, match.Length, needle) == 0) {
        cursor.setPosition(static_cast<int>(start));
        cursor.setPosition(static_cast<int>(start + match.Length), QTextCursor::KeepAnchor);
    }
    editor_.setTextCursor(cursor);
    editor_.centerCursor();
    find_.SetNeedle(findBar_->Text().text());
    ShowFindStatus();
}

void ReaderFeatures::GoTo() {
    const GotoTarget target =
        ResolveGoto(platform::gui::EncodeText(gotoBar_->Text().text(), form_.Memo1->Font().Charset), shown_.Layout());
    if (!target.Found) {
        gotoBar_->Status().setText(QString::fromStdString(target.Problem));
        return;
    }
    const BookLine& line = shown_.Layout().Lines()[target.Line];
    QTextCursor cursor = editor_.textCursor();
    // The place comes to the top: from the end of the text, the pane scrolls up
    // just far enough to show the cursor, which puts its line at the top.
    editor_.moveCursor(QTextCursor::End);
    if (target.Verse) {
        // The anchor is put at the end and the cursor at the start, so that the scrolling below
        // aims at the verse's first row even when the verse wraps over several.
        cursor.setPosition(static_cast<int>(line.End));
        cursor.setPosition(static_cast<int>(line.Start), QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(static_cast<int>(line.Start));
    }
    editor_.setTextCursor(cursor);
    editor_.ensureCursorVisible();
    CloseGoto();
}

}  // namespace reader
