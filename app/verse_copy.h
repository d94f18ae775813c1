// Copying from the text pane: a selection of whole verses goes to the
// clipboard with its reference on a line of its own ("Мф 5:3–5"); any other
// selection goes as it is. Ctrl+C (and every other copy key) copies this way.
#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <QString>

#include "app/shown_text.h"

namespace reader {

// The text the selection [Start, End) of the shown text copies to: with the
// reference added when it is whole verses of a known book.
QString CopiedText(ShownText& shown, const QString& selected, std::size_t start, std::size_t end);

class VerseCopy : public QObject {
public:
    VerseCopy(QPlainTextEdit& editor, ShownText& shown);

    // Copies the pane's selection; with no selection the clipboard stays as it is.
    void Copy();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit& editor_;
    ShownText& shown_;
};

}  // namespace reader
