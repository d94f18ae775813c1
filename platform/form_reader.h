// Builds components from a window's description (form_description.h).
#pragma once

#include <string>

#include "platform/component.h"

namespace platform {

// Reads Description into Root, in three steps:
//  1. Root takes the top object's name. Every nested object is created by
//     its registered class name, owned by Root, named, and placed through
//     SetParentComponent in the component whose block it stands in.
//  2. Every property is set through the published setter of its component,
//     in the order written, Root's first. As all components exist by then,
//     a value may name a component declared further down (Menu = MainMenu1)
//     and an event may name any handler that Root publishes.
//  3. Loaded runs on every nested component in the order written, then on Root.
// Throws EReadError when the description cannot be applied: a syntax error, a
// class that is not registered, a duplicate name, a top object of another
// class than ClassName, a property a component does not publish, or a value
// its setter refuses.
void ReadComponent(TComponent& root, const std::string& className, const std::string& description);

}  // namespace platform
