// A window's description in the project's own text format: nested object
// blocks, each with its property lines and then its nested objects.
//
//   object Form1: TForm1
//     Caption = 'Form1'
//     Font.Height = -11
//     Font.Style = []
//     object Memo1: TMemo
//       Lines = (
//         '')
//     end
//   end
//
// Values: 'text' (a quote inside a text is doubled; the bytes between the
// quotes are taken as they are), a whole number, True or False, an
// identifier, a list of texts in parentheses, a set of identifiers in
// brackets separated by commas. A property name may be dotted (Font.Name).
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"

namespace platform {

struct PropertyLine {
    std::string Name;
    PropertyValue Value;
    int Line;  // where the line stands in the description, from 1
};

struct ObjectDescription {
    std::string Name;
    std::string ClassName;
    std::vector<PropertyLine> Properties;     // in the order written
    std::vector<ObjectDescription> Children;  // the nested objects, in the order written
    int Line;
};

// Parses a description holding one top object. Throws EReadError naming the
// line of the first fault.
ObjectDescription ParseDescription(const std::string& text);

}  // namespace platform
