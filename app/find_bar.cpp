#include "app/find_bar.h"

#include <QHeaderView>

namespace reader {

namespace {

constexpr int ResultsHeight = 180;

}  // namespace

FindBar::FindBar(QWidget* parent)
    : QWidget(parent),
      results_(this),
      row_(this),
      text_(&row_),
      previous_("Previous", &row_),
      next_("Next", &row_),
      allBooks_("&All books", &row_),
      status_(&row_),
      close_(&row_),
      prompt_("Find:", &row_),
      rowLayout_(&row_),
      column_(this) {
    setObjectName("FindBar");
    // The bar is as tall as its contents; the text pane keeps the rest of the window.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    text_.setObjectName("FindText");
    allBooks_.setObjectName("FindAllBooks");
    status_.setObjectName("FindStatus");
    results_.setObjectName("FindResults");
    text_.setClearButtonEnabled(true);
    text_.setMinimumWidth(160);
    close_.setText(QString::fromUtf8("✕"));
    close_.setToolTip("Close (Esc)");
    previous_.setToolTip("Previous match (Shift+F3)");
    next_.setToolTip("Next match (Enter, F3)");
    status_.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long status is cut at the window's edge rather than widening the window.
    status_.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    results_.setRootIsDecorated(false);
    results_.setUniformRowHeights(true);
    results_.setAllColumnsShowFocus(true);
    results_.setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_.setFixedHeight(ResultsHeight);
    results_.header()->setStretchLastSection(true);
    results_.hide();

    rowLayout_.setContentsMargins(4, 2, 4, 2);
    // The row's widgets stand side by side with no space between them.
    rowLayout_.setSpacing(0);
    rowLayout_.addWidget(&prompt_);
    rowLayout_.addWidget(&text_, 2);
    rowLayout_.addWidget(&previous_);
    rowLayout_.addWidget(&next_);
    rowLayout_.addWidget(&allBooks_);
    rowLayout_.addWidget(&status_, 3);
    rowLayout_.addWidget(&close_);
    column_.setContentsMargins(0, 0, 0, 0);
    column_.setSpacing(0);
    column_.addWidget(&results_);
    column_.addWidget(&row_);
    hide();
}

}  // namespace reader
