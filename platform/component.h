// The component base: an owned, named object with a table of published
// properties (name, setter, getter), through which a form description sets
// every value and binds every event by handler name.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/error.h"

namespace platform {

class TObject {
public:
    virtual ~TObject() = default;
};

// A bare word in a description: an enumeration value, a handler name or a
// component name.
struct Identifier {
    std::string Name;
    bool operator==(const Identifier&) const = default;
};

// A set of bare words, written [fsBold, fsItalic]; [] is the empty set.
struct IdentifierSet {
    std::vector<std::string> Names;
    bool operator==(const IdentifierSet&) const = default;
};

// A property value as a description writes it: 'text', number, True/False,
// identifier, a list of texts ( 'a' 'b' ), or a set of identifiers.
using PropertyValue = std::variant<std::string, int64_t, bool, Identifier, std::vector<std::string>, IdentifierSet>;

class TComponent;

struct PropertyInfo {
    std::string Name;
    std::function<void(TComponent&, const PropertyValue&)> Set;
    std::function<PropertyValue(const TComponent&)> Get;
};

// A description that cannot be applied: unknown class or property, a value
// of the wrong kind, a handler that does not exist.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// The event of most components: the object that fired it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner) : owner_(owner) {}
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    // Takes ownership of a component created with this one as its owner.
    TComponent& InsertComponent(std::unique_ptr<TComponent> component);
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent& Component(int index) const { return *components_[static_cast<std::size_t>(index)]; }
    // The owned component of that name, or null.
    TComponent* FindComponent(const std::string& name) const;
    // Destroys the owned components, the last inserted first. A component
    // whose owned parts live inside its own resources (a form's controls in
    // its window) calls this before releasing those resources.
    void DestroyComponents();

    // A description nests this component's object in Parent's: a control is
    // placed in its form, a menu item in its menu. Components that have no
    // place (the default) accept any parent and ignore it.
    virtual void SetParentComponent(TComponent& parent);
    // Runs once a description has been read completely, every property of
    // every component set.
    virtual void Loaded();

    // The published properties of the class, in streaming order.
    virtual const std::vector<PropertyInfo>& Properties() const;
    const PropertyInfo* FindProperty(const std::string& name) const;
    void SetProperty(const std::string& name, const PropertyValue& value);
    PropertyValue GetProperty(const std::string& name) const;

    // The handler published under Name, wrapped in std::any as its event type,
    // or an empty any. A form publishes its handlers here.
    virtual std::any MethodAddress(const std::string& name) const;

    // The top of the ownership chain: the component whose handlers events bind to.
    const TComponent& Root() const;

private:
    TComponent* owner_;
    std::string name_;
    std::vector<std::unique_ptr<TComponent>> components_;
};

// Reads a value of one kind out of a PropertyValue, or throws EReadError.
template <class T>
const T& ValueAs(const PropertyValue& value, const std::string& property) {
    if (const T* held = std::get_if<T>(&value)) return *held;
    throw EReadError("Invalid property value for " + property);
}

// Binds an event property: the value names a handler of the root component,
// which must have the event's type. An empty name clears the event.
template <class Event>
Event BindEvent(const TComponent& component, const PropertyValue& value, const std::string& property) {
    const std::string& handler = ValueAs<Identifier>(value, property).Name;
    if (handler.empty()) return Event();
    std::any method = component.Root().MethodAddress(handler);
    if (const Event* event = std::any_cast<Event>(&method)) return *event;
    throw EReadError("Invalid handler " + handler + " for " + property);
}

// Class registry: description class names to factories.
using ComponentFactory = std::function<std::unique_ptr<TComponent>(TComponent* owner)>;
void RegisterClass(const std::string& className, ComponentFactory factory);
std::unique_ptr<TComponent> CreateComponent(const std::string& className, TComponent* owner);

}  // namespace platform
