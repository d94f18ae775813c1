/*
 * Ties each class name to a factory that constructs the component for a given owner.
 * RegisterGuiClasses must run before a description that names these classes is read.
 */
#include "platform/gui/register_classes.h"

#include "platform/gui/list_box.h"
#include "platform/gui/memo.h"
#include "platform/gui/menu.h"

namespace platform::gui {

namespace {

template <class Component>
void Register(const std::string& className) {
    RegisterClass(className, [](TComponent* owner) { return std::make_unique<Component>(owner); });
}

}  // namespace

void RegisterGuiClasses() {
    Register<TMemo>("TMemo");
    Register<TListBox>("TListBox");
    Register<TMainMenu>("TMainMenu");
    Register<TMenuItem>("TMenuItem");
}

}  // namespace platform::gui
