// The find bar at the bottom of the reader's window: the word, the buttons
// for the previous and next match, the choice of all books, a line that says
// what was found, and the list of matches in all books. Hidden until asked for.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

namespace reader {

class FindBar : public QWidget {
public:
    explicit FindBar(QWidget* parent);

    QLineEdit& Text() const { return *text_; }
    QPushButton& PreviousButton() const { return *previous_; }
    QPushButton& NextButton() const { return *next_; }
    QCheckBox& AllBooks() const { return *allBooks_; }
    QToolButton& CloseButton() const { return *close_; }
    QLabel& Status() const { return *status_; }
    // The matches in all books; shown while All books is checked.
    QTreeView& Results() const { return *results_; }

private:
    // Parent-owned widgets of the bar.
    QTreeView* results_;
    QLineEdit* text_;
    QPushButton* previous_;
    QPushButton* next_;
    QCheckBox* allBooks_;
    QLabel* status_;
    QToolButton* close_;
};

}  // namespace reader
