// What the reader offers beyond the window as described, each shown only
// when asked for: finding a word in the shown book and in all books (Ctrl+F,
// F3, Shift+F3), going to a chapter or verse (Ctrl+G), the text's size
// (Ctrl+Plus, Ctrl+Minus, Ctrl+0, Ctrl and the wheel), and copying whole
// verses with their reference. The described controls, their settings and
// their handlers stay as they are: the features only watch the text pane
// and the book list, and load books through the list's own handler.
#pragma once

#include <QModelIndex>
#include <QShortcut>
#include <functional>
#include <memory>
#include <vector>

#include "app/find_bar.h"
#include "app/find_in_book.h"
#include "app/goto_bar.h"
#include "app/library_search.h"
#include "app/shown_text.h"
#include "app/text_pane_menu.h"
#include "app/text_zoom.h"
#include "app/verse_copy.h"

class TForm1;

namespace reader {

class ReaderFeatures {
public:
    explicit ReaderFeatures(TForm1& form);

    void OpenFind();
    void CloseFind();
    void OpenGoto();
    void CloseGoto();

    FindBar& Find() const { return *findBar_; }
    GotoBar& Goto() const { return *gotoBar_; }

private:
    void AddShortcut(const QKeySequence& keys, std::function<void()> action);
    void BookLoaded();
    void NeedleChanged(const QString& needle);
    void AllBooksToggled(bool on);
    void ShowFindStatus();
    void FindNext();
    void FindPrevious();
    void OpenMatch(const QModelIndex& index);
    void GoTo();
    void UpdateEscape();

    TForm1& form_;
    QPlainTextEdit& editor_;
    ShownText shown_;
    FindInBook find_;
    LibrarySearch library_;
    TextZoom zoom_;
    VerseCopy copy_;
    TextPaneMenu menu_;
    // The bars and shortcuts are the window's children, and go before it.
    std::unique_ptr<FindBar> findBar_;
    std::unique_ptr<GotoBar> gotoBar_;
    std::vector<std::unique_ptr<QShortcut>> shortcuts_;
    QShortcut* escape_ = nullptr;
};

}  // namespace reader
