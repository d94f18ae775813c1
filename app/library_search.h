// A search of all the book files that the window unpacked, read in the text
// pane's character set. It runs one book at a time from the event loop, so
// the window keeps answering; starting a new search drops the one running.
#pragma once

#include <QString>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/match_list_model.h"
#include "platform/gui/charset.h"

namespace reader {

class LibrarySearch {
public:
    LibrarySearch(std::vector<std::string> files, platform::gui::TFontCharset charset);

    // Searches for Needle from the first book on; an empty needle clears the list.
    void Start(const QString& needle);
    // Stop leaves the matches found so far; Resume goes on with the next book.
    void Stop();
    void Resume();
    bool Running() const { return timer_.isActive(); }

    MatchListModel& Model() { return model_; }
    // How far the search came: "Searching: 5 of 27 books" or "412 matches in 19 books".
    QString Status() const;
    // Called after each book and when the search ends.
    std::function<void()> OnProgress;

private:
    void SearchNextBook();

    std::vector<std::string> files_;
    platform::gui::TFontCharset charset_;
    MatchListModel model_;
    QTimer timer_;
    std::string needle_;
    bool representable_ = true;  // the needle's letters are all in the code page
    std::size_t nextBook_ = 0;
    int booksWithMatches_ = 0;
    std::vector<std::string> unreadable_;
    std::vector<std::string> withoutChapters_;
};

}  // namespace reader
