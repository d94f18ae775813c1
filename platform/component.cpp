/*
 * Keeps a tree of owned components, reaches their properties by name through tables that
 * subclasses supply, and builds components from class names. A class must be registered before
 * CreateComponent can find it. The Find methods return null for an unknown name, while setting,
 * getting and creating throw EReadError.
 */
#include "platform/component.h"

#include <map>

namespace platform {

TComponent::~TComponent() { DestroyComponents(); }

// Children go in reverse order of insertion, so a later one is destroyed while the earlier ones
// still exist.
void TComponent::DestroyComponents() {
    while (!components_.empty()) components_.pop_back();
}

void TComponent::SetParentComponent(TComponent&) {}

void TComponent::Loaded() {}

// The reference stays good when the vector grows, since it names the component and not its slot.
TComponent& TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
    components_.push_back(std::move(component));
    return *components_.back();
}

// Looks at direct children only; of two with the same name, the one inserted first is found.
TComponent* TComponent::FindComponent(const std::string& name) const {
    for (const auto& component : components_)
        if (component->Name() == name) return component.get();
    return nullptr;
}

const std::vector<PropertyInfo>& TComponent::Properties() const {
    static const std::vector<PropertyInfo> none;
    return none;
}

const PropertyInfo* TComponent::FindProperty(const std::string& name) const {
    for (const PropertyInfo& info : Properties())
        if (info.Name == name) return &info;
    return nullptr;
}

void TComponent::SetProperty(const std::string& name, const PropertyValue& value) {
    const PropertyInfo* info = FindProperty(name);
    // A property without a setter gives the same error as a missing one.
    if (info == nullptr || !info->Set) throw EReadError("Property " + name + " does not exist");
    info->Set(*this, value);
}

PropertyValue TComponent::GetProperty(const std::string& name) const {
    const PropertyInfo* info = FindProperty(name);
    if (info == nullptr || !info->Get) throw EReadError("Property " + name + " does not exist");
    return info->Get(*this);
}

std::any TComponent::MethodAddress(const std::string&) const { return {}; }

const TComponent& TComponent::Root() const {
    const TComponent* top = this;
    while (top->owner_ != nullptr) top = top->owner_;
    return *top;
}

namespace {
// Built at first use, so classes can be registered during static initialisation in whatever order
// that runs.
std::map<std::string, ComponentFactory>& Registry() {
    static std::map<std::string, ComponentFactory> registry;
    return registry;
}
}  // namespace

void RegisterClass(const std::string& className, ComponentFactory factory) {
    // Registering a name again replaces its factory.
    Registry()[className] = std::move(factory);
}

std::unique_ptr<TComponent> CreateComponent(const std::string& className, TComponent* owner) {
    auto found = Registry().find(className);
    if (found == Registry().end()) throw EReadError("Class " + className + " not found");
    return found->second(owner);
}

}  // namespace platform
