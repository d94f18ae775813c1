#include "register_classes.h"

#include "list_box.h"
#include "memo.h"
#include "menu.h"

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
