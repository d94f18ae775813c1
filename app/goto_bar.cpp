#include "app/goto_bar.h"

#include <QHBoxLayout>

namespace reader {

GotoBar::GotoBar(QWidget* parent)
    : QWidget(parent), text_(new QLineEdit(this)), status_(new QLabel(this)), close_(new QToolButton(this)) {
    setObjectName("GotoBar");
    // The bar is as tall as its contents; the text pane keeps the rest of the window.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    text_->setObjectName("GotoText");
    status_->setObjectName("GotoStatus");
    text_->setPlaceholderText("5 or 5:3");
    text_->setMaximumWidth(120);
    // A long message is cut at the window's edge rather than widening the window.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    close_->setText(QString::fromUtf8("✕"));
    close_->setToolTip("Close (Esc)");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel("Go to chapter or chapter:verse:", this));
    row->addWidget(text_);
    row->addWidget(status_, 1);
    row->addWidget(close_);
    hide();
}

}  // namespace reader
