// The size of the text pane's letters: larger and smaller in the steps of a
// type scale, and back to the size the window's description gives. Ctrl and
// the mouse wheel over the pane do the same. Only the pane's shown font
// changes; the memo's font as described, and every other control, stay.
#pragma once

#include <QFont>
#include <QObject>
#include <QPlainTextEdit>

namespace reader {

// The size Steps steps up (or down, when negative) the scale from Points,
// held at the scale's ends; a size between steps counts as the step below.
int ZoomedPoints(int points, int steps);

class TextZoom : public QObject {
public:
    explicit TextZoom(QPlainTextEdit& editor);

    void In() { Zoom(1); }
    void Out() { Zoom(-1); }
    void Reset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Zoom(int steps);

    QPlainTextEdit& editor_;
    QFont specified_;
    int points_;
};

}  // namespace reader
