// The go-to bar at the bottom of the reader's window: it asks for a chapter
// or chapter:verse of the shown book and says why it cannot go when the
// place is not there. Hidden until asked for.
#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace reader {

class GotoBar : public QWidget {
public:
    explicit GotoBar(QWidget* parent);

    QLineEdit& Text() { return text_; }
    QLabel& Status() { return status_; }
    QToolButton& CloseButton() { return close_; }

private:
    // The bar's widgets and its layout, all children of the bar. They are
    // destroyed in the reverse order of these declarations, the layout first,
    // and all of them before the QWidget base, so the base finds none of them
    // left to delete.
    QLineEdit text_;
    QLabel status_;
    QToolButton close_;
    QLabel prompt_;
    QHBoxLayout row_;
};

}  // namespace reader
