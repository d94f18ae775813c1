// The matches of a search across all books, as rows of a view: the place
// ("Мф 5:3") and a piece of the verse. Rows are added book by book while the
// search runs; the texts are made only when a row is shown.
#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <string>
#include <vector>

#include "app/book_layout.h"
#include "app/book_search.h"
#include "platform/gui/charset.h"

namespace reader {

class MatchListModel : public QAbstractTableModel {
public:
    explicit MatchListModel(platform::gui::TFontCharset charset);

    void Clear();
    // Adds the matches found in one book's Text.
    void AddBook(std::string text, BookLayout layout, std::vector<BookMatch> matches);
    const BookMatch& Match(int row) const { return rows_.at(static_cast<std::size_t>(row)).Match; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct SearchedBook {
        std::string Text;
        BookLayout Layout;
    };
    struct Row {
        BookMatch Match;
        const SearchedBook* Book;
    };

    platform::gui::TFontCharset charset_;
    std::vector<std::unique_ptr<SearchedBook>> books_;
    std::vector<Row> rows_;
};

}  // namespace reader
