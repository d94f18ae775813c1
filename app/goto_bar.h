// The go-to bar at the bottom of the reader's window: it asks for a chapter
// or chapter:verse of the shown book and says why it cannot go when the
// place is not there. Hidden until asked for.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace reader {

class GotoBar : public QWidget {
public:
    explicit GotoBar(QWidget* parent);

    QLineEdit& Text() const { return *text_; }
    QLabel& Status() const { return *status_; }
    QToolButton& CloseButton() const { return *close_; }

private:
    // Parent-owned widgets of the bar.
    QLineEdit* text_;
    QLabel* status_;
    QToolButton* close_;
};

}  // namespace reader
