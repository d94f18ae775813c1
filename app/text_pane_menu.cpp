/*
 * Watches the pane and its viewport for context menu requests and answers them with the pane's
 * standard menu, its Copy led to VerseCopy and two commands added that call the given functions.
 */
#include "app/text_pane_menu.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <memory>

namespace reader {

TextPaneMenu::TextPaneMenu(QPlainTextEdit& editor, VerseCopy& copy, std::function<void()> find,
                           std::function<void()> goTo)
    : editor_(editor), copy_(copy), find_(std::move(find)), goTo_(std::move(goTo)) {
    // A right click reaches the viewport, the menu key the pane itself.
    editor_.installEventFilter(this);
    editor_.viewport()->installEventFilter(this);
}

bool TextPaneMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) return QObject::eventFilter(watched, event);
    auto* request = static_cast<QContextMenuEvent*>(event);
    // The standard menu is asked for in viewport coordinates, while a request sent to the pane
    // itself counts from the pane's corner.
    const QPoint inViewport = watched == &editor_ ? editor_.viewport()->mapFrom(&editor_, request->pos()) : request->pos();
    std::unique_ptr<QMenu> menu(editor_.createStandardContextMenu(inViewport));
    if (QAction* copy = menu->findChild<QAction*>("edit-copy")) {
        // Without this the pane's own copy would run as well, and both would write to the
        // clipboard.
        QObject::disconnect(copy, &QAction::triggered, nullptr, nullptr);
        connect(copy, &QAction::triggered, this, [this] { copy_.Copy(); });
    }
    menu->addSeparator();
    QAction* find = menu->addAction(QString::fromUtf8("Find…"));
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] { find_(); });
    QAction* goTo = menu->addAction(QString::fromUtf8("Go to…"));
    goTo->setShortcut(Qt::CTRL | Qt::Key_G);
    connect(goTo, &QAction::triggered, this, [this] { goTo_(); });
    // exec returns only when the menu has closed, so the menu outlives the choice and is freed on
    // return.
    menu->exec(request->globalPos());
    return true;
}

}  // namespace reader
