// The main menu of a form and its items. An item that holds other items
// opens a drop-down menu; an item without any is a command.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"

namespace platform::gui {

class TMenuItem;

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* owner);

    // The bar the form shows at the top of its window.
    QMenuBar& Bar() const { return *bar_; }
    void Add(TMenuItem& item);

private:
    std::unique_ptr<QMenuBar> bar_;
};

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    // An item stands in the block of a main menu or of another item.
    void SetParentComponent(TComponent& parent) override;

    // The caption's bytes, shown as Windows-1250 like every menu of the system.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // Fires when the item is chosen.
    TNotifyEvent OnClick;
    // Chooses the item, as the user does from the menu.
    void Click();

    QAction& Action() const { return *action_; }
    // The drop-down menu of an item that holds other items, or null.
    QMenu* Submenu() const { return submenu_.get(); }
    void Add(TMenuItem& item);

    const std::vector<PropertyInfo>& Properties() const override;

private:
    std::unique_ptr<QAction> action_;
    std::unique_ptr<QMenu> submenu_;
    std::string caption_;
};

}  // namespace platform::gui
