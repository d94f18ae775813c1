/*
 * Takes over the pane's copy keys and adds a reference to the selected text when WholeVerses finds
 * that it covers whole verses; otherwise the text passes unchanged.
 */
#include "app/verse_copy.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextDocumentFragment>

#include "app/verse_reference.h"

namespace reader {

QString CopiedText(ShownText& shown, const QString& selected, std::size_t start, std::size_t end) {
    if (!shown.Book()) return selected;
    const std::optional<VerseRange> verses = WholeVerses(shown.Layout(), start, end);
    if (!verses) return selected;
    const QString reference = QString::fromStdString(RangeReference(*shown.Book(), verses->First, verses->Last));
    // A selection that took its last line end already ends in a line break, so no second one is
    // added.
    return selected + (selected.endsWith('\n') ? "" : "\n") + reference;
}

VerseCopy::VerseCopy(QPlainTextEdit& editor, ShownText& shown) : editor_(editor), shown_(shown) {
    editor_.installEventFilter(this);
}

void VerseCopy::Copy() {
    const QTextCursor cursor = editor_.textCursor();
    // Setting the empty text of an empty selection would wipe what the clipboard holds.
    if (!cursor.hasSelection()) return;
    // toPlainText() separates lines with '\n', which CopiedText tests for; selectedText() would
    // give U+2029 instead.
    QApplication::clipboard()->setText(CopiedText(shown_, cursor.selection().toPlainText(),
                                                  static_cast<std::size_t>(cursor.selectionStart()),
                                                  static_cast<std::size_t>(cursor.selectionEnd())));
}

bool VerseCopy::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        Copy();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace reader
