/*
 * Builds a component tree from a parsed description in separate passes. ReadComponent checks the
 * class, CreateChildren creates the whole tree and records each component beside its description,
 * and SetProperties then runs over that record. Creating everything first lets a property value
 * name a component from a later block. The record is filled parent before child, so A holding B,
 * followed by C, is handled as A, B, C.
 */
#include "platform/form_reader.h"

#include <vector>

#include "platform/form_description.h"

namespace platform {

namespace {

struct ReadComponentEntry {
    TComponent* Component;
    const ObjectDescription* Description;
};

void CreateChildren(TComponent& root, TComponent& parent, const ObjectDescription& description,
                    std::vector<ReadComponentEntry>& read) {
    for (const ObjectDescription& child : description.Children) {
        // The root owns components of every depth, so a name must be unique in the whole
        // description, not just in its block.
        if (child.Name == root.Name() || root.FindComponent(child.Name) != nullptr)
            throw EReadError("Line " + std::to_string(child.Line) + ": a component named " + child.Name +
                             " already exists");
        std::unique_ptr<TComponent> created;
        try {
            created = CreateComponent(child.ClassName, &root);
        } catch (const EReadError& e) {
            throw EReadError("Line " + std::to_string(child.Line) + ": " + e.what());
        }
        created->SetName(child.Name);
        TComponent& component = root.InsertComponent(std::move(created));
        component.SetParentComponent(parent);
        // The entry points into the parsed tree, which must stay alive and unchanged until the
        // last property is set.
        read.push_back({&component, &child});
        CreateChildren(root, component, child, read);
    }
}

void SetProperties(TComponent& component, const ObjectDescription& description) {
    for (const PropertyLine& property : description.Properties) {
        try {
            component.SetProperty(property.Name, property.Value);
        } catch (const EReadError& e) {
            throw EReadError("Line " + std::to_string(property.Line) + ": " + description.Name + "." + property.Name +
                             ": " + e.what());
        }
    }
}

}  // namespace

void ReadComponent(TComponent& root, const std::string& className, const std::string& description) {
    const ObjectDescription top = ParseDescription(description);
    // Checked before the root is touched, so a description of another class leaves it as it was.
    if (top.ClassName != className)
        throw EReadError("Line " + std::to_string(top.Line) + ": the description is of class " + top.ClassName +
                         ", not " + className);
    root.SetName(top.Name);
    std::vector<ReadComponentEntry> read;
    CreateChildren(root, root, top, read);
    SetProperties(root, top);
    for (const ReadComponentEntry& entry : read) SetProperties(*entry.Component, *entry.Description);
    for (const ReadComponentEntry& entry : read) entry.Component->Loaded();
    root.Loaded();
}

}  // namespace platform
