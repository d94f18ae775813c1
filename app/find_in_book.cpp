/*
 * SetNeedle, Next and Previous all end in Step, which picks a match relative to the editor's
 * selection, selects it and writes the status. The selection is the only record of the current
 * match, so moving the cursor also moves the place the next step starts from. Matches() keeps the
 * offsets until the shown text's revision or the needle changes. Those byte offsets serve directly
 * as cursor positions, which holds only while one byte of the text stands for one position in the
 * editor.
 */
#include "app/find_in_book.h"

#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

#include "app/book_search.h"
#include "app/cyrillic_fold.h"
#include "app/verse_reference.h"
#include "platform/gui/charset.h"

namespace reader {

namespace {

const QColor HighlightColor(255, 236, 120);

}  // namespace

FindInBook::FindInBook(platform::gui::TMemo& memo, ShownText& shown)
    : memo_(memo), editor_(memo.Editor()), shown_(shown) {
    // Only matches in view are highlighted, so scrolling, a new scroll range and a changed text
    // each call for a new set.
    connect(editor_.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { UpdateHighlights(); });
    connect(editor_.verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { UpdateHighlights(); });
    connect(&editor_, &QPlainTextEdit::textChanged, this, [this] { UpdateHighlights(); });
}

void FindInBook::SetNeedle(const QString& needle) {
    needle_ = needle;
    const platform::gui::TFontCharset charset = memo_.Font().Charset;
    const std::string bytes = platform::gui::EncodeText(needle, charset);
    foldedNeedle_.reset();
    // A letter the character set lacks does not survive the round trip. The folded needle then
    // stays empty and Matches() finds nothing, instead of looking for a different word.
    if (platform::gui::DecodeText(bytes, charset) == needle) foldedNeedle_ = FoldedText(bytes);
    // The text's revision has not changed, so without this reset Matches() would return the old
    // needle's offsets. It must come before Step, which asks for them.
    matchesRevision_.reset();
    Step(Direction::FromSelection);
}

void FindInBook::Next() { Step(Direction::Forward); }

void FindInBook::Previous() { Step(Direction::Backward); }

void FindInBook::SetHighlighting(bool on) {
    highlighting_ = on;
    UpdateHighlights();
}

const std::vector<std::size_t>& FindInBook::Matches() {
    // An empty optional equals no revision, so a reset forces a new search.
    if (matchesRevision_ != shown_.Revision()) {
        matches_.clear();
        if (foldedNeedle_) matches_ = FindFolded(shown_.Folded(), *foldedNeedle_);
        matchesRevision_ = shown_.Revision();
    }
    return matches_;
}

void FindInBook::Step(Direction direction) {
    // This stands ahead of the early returns so that the old needle's highlights also go when the
    // new one is empty or has no match.
    UpdateHighlights();
    if (needle_.isEmpty()) {
        status_.clear();
        return;
    }
    const std::vector<std::size_t>& matches = Matches();
    if (matches.empty()) {
        status_ = "No matches";
        return;
    }
    // With matches at 10, 40 and 70 and the selection at 40, Forward gives 70, Backward gives 10
    // and FromSelection stays at 40. Forward from 70 finds none after it and wraps to 10.
    const auto from = static_cast<std::size_t>(editor_.textCursor().selectionStart());
    bool wrapped = false;
    std::size_t index = 0;
    if (direction == Direction::Backward) {
        auto before = std::lower_bound(matches.begin(), matches.end(), from);
        wrapped = before == matches.begin();
        index = wrapped ? matches.size() - 1 : static_cast<std::size_t>(before - matches.begin()) - 1;
    } else {
        auto after = direction == Direction::Forward ? std::upper_bound(matches.begin(), matches.end(), from)
                                                     : std::lower_bound(matches.begin(), matches.end(), from);
        wrapped = after == matches.end();
        index = wrapped ? 0 : static_cast<std::size_t>(after - matches.begin());
    }
    Select(matches[index]);
    status_ = QString("%1 of %2").arg(index + 1).arg(matches.size());
    const QString place = Place(matches[index]);
    if (!place.isEmpty()) status_ += QString::fromUtf8(" — ") + place;
    if (wrapped)
        status_ += direction == Direction::Backward ? QString::fromUtf8(" — continued from the end")
                                                     : QString::fromUtf8(" — continued from the start");
    if (!shown_.Layout().HasChapters()) status_ += QString::fromUtf8(" — this text has no chapter headings");
}

void FindInBook::Select(std::size_t offset) {
    QTextCursor cursor = editor_.textCursor();
    cursor.setPosition(static_cast<int>(offset));
    // KeepAnchor leaves the selection's start on the match, where the next Step reads it. The
    // folded needle has a value here, because Matches() yields offsets only when it does.
    cursor.setPosition(static_cast<int>(offset + foldedNeedle_->size()), QTextCursor::KeepAnchor);
    editor_.setTextCursor(cursor);
    editor_.ensureCursorVisible();
    UpdateHighlights();
}

QString FindInBook::Place(std::size_t offset) {
    const BookLayout& layout = shown_.Layout();
    const BookLine& line = layout.Lines()[layout.LineAt(offset)];
    // Text above the first heading has no place to name, and Step then leaves that part out of the
    // status.
    if (line.Chapter == 0) return {};
    const VersePlace place{line.Chapter, line.Verse};
    if (shown_.Book()) return QString::fromStdString(PlaceReference(*shown_.Book(), place));
    return QString::number(place.Chapter) + (place.Verse != 0 ? ":" + QString::number(place.Verse) : QString());
}

void FindInBook::UpdateHighlights() {
    QList<QTextEdit::ExtraSelection> highlights;
    if (highlighting_ && !needle_.isEmpty()) {
        const std::vector<std::size_t>& matches = Matches();
        const QRect view = editor_.viewport()->rect();
        // The range runs from the start of the first block in view to the end of the last one, so
        // a match in a partly visible block is included. The binary search below skips the matches
        // above it.
        const auto first = static_cast<std::size_t>(editor_.cursorForPosition(view.topLeft()).block().position());
        const QTextBlock lastBlock = editor_.cursorForPosition(view.bottomRight()).block();
        const auto last = static_cast<std::size_t>(lastBlock.position() + lastBlock.length());
        QTextCharFormat format;
        format.setBackground(HighlightColor);
        for (auto match = std::lower_bound(matches.begin(), matches.end(), first);
             match != matches.end() && *match < last; ++match) {
            QTextCursor cursor(editor_.document());
            cursor.setPosition(static_cast<int>(*match));
            cursor.setPosition(static_cast<int>(*match + foldedNeedle_->size()), QTextCursor::KeepAnchor);
            highlights.append({cursor, format});
        }
    }
    // An empty list removes the earlier highlights, as when highlighting is off or the needle is
    // empty.
    editor_.setExtraSelections(highlights);
}

}  // namespace reader
