/*
 * Start resets the counts and starts a timer, and each timeout reads one file, lays it out,
 * searches it and hands the matches to the model. nextBook_ is the whole position of the search,
 * so Stop need only halt the timer and Resume start it again. OnProgress runs after the state is
 * updated, so a callback may read Status().
 */
#include "app/library_search.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "app/book_search.h"

namespace reader {

namespace {

std::optional<std::string> ReadBookFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An empty file gives an empty string, which counts as read; only a failure gives nullopt.
    if (in.bad()) return std::nullopt;
    return bytes;
}

QString NameList(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names) list << QString::fromStdString(name);
    return list.join(", ");
}

}  // namespace

LibrarySearch::LibrarySearch(std::vector<std::string> files, platform::gui::TFontCharset charset)
    : files_(std::move(files)), charset_(charset), model_(charset) {
    // A zero interval fires whenever the event loop comes round, so waiting events get their turn
    // between two books.
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { SearchNextBook(); });
}

void LibrarySearch::Start(const QString& needle) {
    // An empty needle does not start the timer below, so without this a running search would go
    // on.
    Stop();
    model_.Clear();
    needle_ = platform::gui::EncodeText(needle, charset_);
    representable_ = platform::gui::DecodeText(needle_, charset_) == needle;
    nextBook_ = 0;
    booksWithMatches_ = 0;
    unreadable_.clear();
    withoutChapters_.clear();
    if (!needle_.empty()) timer_.start();
    if (OnProgress) OnProgress();
}

void LibrarySearch::Stop() { timer_.stop(); }

void LibrarySearch::Resume() {
    if (!needle_.empty() && nextBook_ < files_.size()) timer_.start();
}

void LibrarySearch::SearchNextBook() {
    // The position moves on before the file is read, so an unreadable book is passed over and
    // still counts as done.
    const std::size_t book = nextBook_++;
    if (book >= files_.size()) {
        timer_.stop();
    } else if (std::optional<std::string> text = ReadBookFile(files_[book])) {
        BookLayout layout(*text);
        if (!layout.HasChapters()) withoutChapters_.push_back(files_[book]);
        std::vector<BookMatch> matches;
        if (representable_) matches = SearchBook(static_cast<int>(book), *text, layout, needle_);
        if (!matches.empty()) ++booksWithMatches_;
        // The matches and the layout hold offsets rather than views of the text, so they stay
        // right when the text is moved. The search has to be finished by then.
        model_.AddBook(std::move(*text), std::move(layout), std::move(matches));
    } else {
        unreadable_.push_back(files_[book]);
    }
    // Stopping ahead of the callback makes Running() false there, so the last call shows the
    // totals instead of "Searching".
    if (nextBook_ >= files_.size()) timer_.stop();
    if (OnProgress) OnProgress();
}

QString LibrarySearch::Status() const {
    if (needle_.empty()) return {};
    const int matches = model_.rowCount();
    QString status =
        Running() ? QString("Searching: %1 of %2 books, %3 matches").arg(nextBook_).arg(files_.size()).arg(matches)
        : matches == 0 ? QString("No matches in the %1 books").arg(files_.size())
                       : QString("%1 matches in %2 books").arg(matches).arg(booksWithMatches_);
    if (!unreadable_.empty()) status += "; could not read " + NameList(unreadable_);
    if (!withoutChapters_.empty()) status += "; no chapter headings in " + NameList(withoutChapters_);
    return status;
}

}  // namespace reader
