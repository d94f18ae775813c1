// Reading the values of the GUI components' properties.
#pragma once

#include <string>

#include "platform/component.h"

namespace platform::gui {

// A whole number for a position, a size or an order: one that fits any
// screen, or EReadError.
inline int IntValue(const PropertyValue& value, const std::string& property) {
    const int64_t number = ValueAs<int64_t>(value, property);
    if (number < -100000 || number > 100000) throw EReadError("Value out of range for " + property);
    return static_cast<int>(number);
}

// What an event property reads back: a bound handler keeps no name, so the
// value only tells whether one is assigned.
inline Identifier AssignedHandler(bool assigned) { return {assigned ? "(assigned)" : ""}; }

}  // namespace platform::gui
