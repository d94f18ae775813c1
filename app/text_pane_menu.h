// The text pane's context menu: the pane's own commands, with Copy copying
// through VerseCopy, and below them Find… and Go to….
#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <functional>

#include "app/verse_copy.h"

namespace reader {

class TextPaneMenu : public QObject {
public:
    TextPaneMenu(QPlainTextEdit& editor, VerseCopy& copy, std::function<void()> find, std::function<void()> goTo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit& editor_;
    VerseCopy& copy_;
    std::function<void()> find_;
    std::function<void()> goTo_;
};

}  // namespace reader
