#include "app/find_bar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace reader {

namespace {

constexpr int ResultsHeight = 180;

}  // namespace

FindBar::FindBar(QWidget* parent)
    : QWidget(parent),
      results_(new QTreeView(this)),
      text_(new QLineEdit(this)),
      previous_(new QPushButton("Previous", this)),
      next_(new QPushButton("Next", this)),
      allBooks_(new QCheckBox("&All books", this)),
      status_(new QLabel(this)),
      close_(new QToolButton(this)) {
    setObjectName("FindBar");
    // The bar is as tall as its contents; the text pane keeps the rest of the window.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    text_->setObjectName("FindText");
    allBooks_->setObjectName("FindAllBooks");
    status_->setObjectName("FindStatus");
    results_->setObjectName("FindResults");
    text_->setClearButtonEnabled(true);
    text_->setMinimumWidth(160);
    close_->setText(QString::fromUtf8("✕"));
    close_->setToolTip("Close (Esc)");
    previous_->setToolTip("Previous match (Shift+F3)");
    next_->setToolTip("Next match (Enter, F3)");
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long status is cut at the window's edge rather than widening the window.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    results_->setRootIsDecorated(false);
    results_->setUniformRowHeights(true);
    results_->setAllColumnsShowFocus(true);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setFixedHeight(ResultsHeight);
    results_->header()->setStretchLastSection(true);
    results_->hide();

    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel("Find:", this));
    row->addWidget(text_, 2);
    row->addWidget(previous_);
    row->addWidget(next_);
    row->addWidget(allBooks_);
    row->addWidget(status_, 3);
    row->addWidget(close_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(results_);
    column->addLayout(row);
    hide();
}

}  // namespace reader
