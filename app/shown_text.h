// The text that the text pane shows, as the search, the go-to and the copy
// read it: encoded in the pane's character set (Windows-1251), one byte for
// each character position of the pane, then folded for searching and laid
// out in chapters and verses. Both are worked out again after any change of
// the text, a book loaded or a word typed into the pane, when next asked for.
#pragma once

#include <QObject>
#include <optional>
#include <string>

#include "app/book_layout.h"
#include "platform/gui/memo.h"

namespace reader {

class ShownText : public QObject {
public:
    explicit ShownText(const platform::gui::TMemo& memo);

    const std::string& Folded();
    const BookLayout& Layout();
    // Counts the changes of the text, so that results worked out from it can tell they are stale.
    unsigned Revision() const { return revision_; }

    // The list index of the book whose file the pane shows, once one was loaded.
    std::optional<int> Book() const { return book_; }
    void SetBook(int book) { book_ = book; }

private:
    void Refresh();

    const platform::gui::TMemo& memo_;
    unsigned revision_ = 0;
    std::optional<unsigned> worked_;  // the revision the two below were worked out for
    std::string folded_;
    std::optional<BookLayout> layout_;
    std::optional<int> book_;
};

}  // namespace reader
