#include "app/goto_bar.h"

namespace reader {

GotoBar::GotoBar(QWidget* parent)
    : QWidget(parent),
      text_(this),
      status_(this),
      close_(this),
      prompt_("Go to chapter or chapter:verse:", this),
      row_(this) {
    setObjectName("GotoBar");
    // The bar is as tall as its contents; the text pane keeps the rest of the window.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    text_.setObjectName("GotoText");
    status_.setObjectName("GotoStatus");
    text_.setPlaceholderText("5 or 5:3");
    text_.setMaximumWidth(120);
    // A long message is cut at the window's edge rather than widening the window.
    status_.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    close_.setText(QString::fromUtf8("✕"));
    close_.setToolTip("Close (Esc)");
    row_.setContentsMargins(4, 2, 4, 2);
    row_.addWidget(&prompt_);
    row_.addWidget(&text_);
    row_.addWidget(&status_, 1);
    row_.addWidget(&close_);
    hide();
}

}  // namespace reader
