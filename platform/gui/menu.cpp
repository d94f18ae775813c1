/*
 * Builds menus out of Qt actions. Each item owns one QAction, and placing the item in a menu or in
 * another item adds that action to the parent's bar or submenu, which refers to it without owning
 * it. Triggering the action leads to Click and from there to OnClick, the same path that a call of
 * Click takes.
 */
#include "platform/gui/menu.h"

#include "platform/gui/charset.h"
#include "platform/gui/event_handler.h"
#include "platform/gui/property_values.h"

namespace platform::gui {

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), bar_(std::make_unique<QMenuBar>()) {
    // The menu stays in the window, as on the original platform, also where
    // the desktop offers a global menu bar.
    bar_->setNativeMenuBar(false);
}

void TMainMenu::Add(TMenuItem& item) { bar_->addAction(&item.Action()); }

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), action_(std::make_unique<QAction>()) {
    QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this] { Click(); });
}

// The body runs before the members go; submenu_ is then destroyed ahead of action_, being declared
// after it.
TMenuItem::~TMenuItem() {
    // Nothing may reach this item while Qt takes its action and menu down.
    action_->blockSignals(true);
}

void TMenuItem::SetParentComponent(TComponent& parent) {
    if (auto* menu = dynamic_cast<TMainMenu*>(&parent))
        menu->Add(*this);
    else if (auto* item = dynamic_cast<TMenuItem*>(&parent))
        item->Add(*this);
    else
        throw EReadError(Name() + " must be placed in a menu, not in " + parent.Name());
}

void TMenuItem::SetCaption(const std::string& caption) {
    caption_ = caption;
    action_->setText(DecodeText(caption_, DEFAULT_CHARSET));
    // The submenu's title is a copy of the action's text, so a caption set after the first child
    // was added must be passed on.
    if (submenu_) submenu_->setTitle(action_->text());
}

void TMenuItem::Click() {
    if (OnClick) RunEventHandler([this] { OnClick(this); });
}

void TMenuItem::Add(TMenuItem& item) {
    // The first child turns a command into a drop-down menu; later children share the same
    // submenu.
    if (!submenu_) {
        submenu_ = std::make_unique<QMenu>(action_->text());
        action_->setMenu(submenu_.get());
    }
    submenu_->addAction(&item.Action());
}

const std::vector<PropertyInfo>& TMenuItem::Properties() const {
    static const std::vector<PropertyInfo> properties = {
        {"Caption",
         [](TComponent& c, const PropertyValue& v) {
             static_cast<TMenuItem&>(c).SetCaption(ValueAs<std::string>(v, "Caption"));
         },
         [](const TComponent& c) -> PropertyValue { return static_cast<const TMenuItem&>(c).Caption(); }},
        {"OnClick",
         [](TComponent& c, const PropertyValue& v) {
             static_cast<TMenuItem&>(c).OnClick = BindEvent<TNotifyEvent>(c, v, "OnClick");
         },
         [](const TComponent& c) -> PropertyValue {
             return AssignedHandler(static_cast<bool>(static_cast<const TMenuItem&>(c).OnClick));
         }},
    };
    return properties;
}

}  // namespace platform::gui
