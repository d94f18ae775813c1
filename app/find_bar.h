// The find bar at the bottom of the reader's window: the word, the buttons
// for the previous and next match, the choice of all books, a line that says
// what was found, and the list of matches in all books. Hidden until asked for.
#pragma once

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

namespace reader {

class FindBar : public QWidget {
public:
    explicit FindBar(QWidget* parent);

    QLineEdit& Text() { return text_; }
    QPushButton& PreviousButton() { return previous_; }
    QPushButton& NextButton() { return next_; }
    QCheckBox& AllBooks() { return allBooks_; }
    QToolButton& CloseButton() { return close_; }
    QLabel& Status() { return status_; }
    // The matches in all books; shown while All books is checked.
    QTreeView& Results() { return results_; }

private:
    // The bar's widgets and layouts. The list of matches lies above a row that
    // holds the other widgets; each of the two layouts belongs to its own
    // widget, so no layout owns another. They are destroyed in the reverse
    // order of these declarations, the layouts first, the row's widgets before
    // the row, and all of them before the QWidget base, so the base finds none
    // of them left to delete.
    QTreeView results_;
    QWidget row_;
    QLineEdit text_;
    QPushButton previous_;
    QPushButton next_;
    QCheckBox allBooks_;
    QLabel status_;
    QToolButton close_;
    QLabel prompt_;
    QHBoxLayout rowLayout_;
    QVBoxLayout column_;
};

}  // namespace reader
