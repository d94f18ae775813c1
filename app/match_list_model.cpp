/*
 * A flat table of two columns, the place of a match and a piece of its line, that grows by one
 * book at a time. The model keeps the text and layout of each book with matches, because data()
 * cuts and decodes a snippet only when a view asks for it.
 */
#include "app/match_list_model.h"

#include "app/verse_reference.h"

namespace reader {

namespace {

// About this many bytes of a verse are shown around a match.
constexpr std::size_t SnippetWidth = 90;

}  // namespace

MatchListModel::MatchListModel(platform::gui::TFontCharset charset) : charset_(charset) {}

void MatchListModel::Clear() {
    beginResetModel();
    rows_.clear();
    books_.clear();
    endResetModel();
}

void MatchListModel::AddBook(std::string text, BookLayout layout, std::vector<BookMatch> matches) {
    // Without matches there is no row to insert, and the book's text need not be kept.
    if (matches.empty()) return;
    // Each book has its own heap allocation, so the pointers in the rows stay valid when books_
    // grows.
    books_.push_back(std::make_unique<SearchedBook>(SearchedBook{std::move(text), std::move(layout)}));
    const int first = static_cast<int>(rows_.size());
    // The last row is inclusive: 3 matches added to 10 rows become rows 10 to 12.
    beginInsertRows({}, first, first + static_cast<int>(matches.size()) - 1);
    for (const BookMatch& match : matches) rows_.push_back({match, books_.back().get()});
    endInsertRows();
}

int MatchListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MatchListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant MatchListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const Row& row = rows_.at(static_cast<std::size_t>(index.row()));
    const BookMatch& match = row.Match;
    if (index.column() == 0) {
        QString place = QString::fromStdString(PlaceReference(match.Book, {match.Chapter, match.Verse}));
        if (match.Chapter == 0) place += QString(", line %1").arg(match.Line + 1);
        return place;
    }
    return platform::gui::DecodeText(MatchSnippet(row.Book->Text, row.Book->Layout, match, SnippetWidth), charset_);
}

QVariant MatchListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return section == 0 ? QString("Place") : QString("Text");
}

}  // namespace reader
