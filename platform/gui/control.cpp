/*
 * Keeps a control's design bounds, alignment and font, and carries them over to its Qt widget.
 * Changes of bounds or alignment end in Realign, which leaves the layout to the form once the
 * control is placed in one. The property table reaches the same setters, so values read from a
 * description take the same path as calls from code.
 */
#include "platform/gui/control.h"

#include <QPalette>

#include "platform/gui/form.h"
#include "platform/gui/property_values.h"

namespace platform::gui {

namespace {

TControl& AsControl(TComponent& c) { return static_cast<TControl&>(c); }
const TControl& AsControl(const TComponent& c) { return static_cast<const TControl&>(c); }

// A bounds property: Change alters one of the four numbers.
template <class Change, class Read>
PropertyInfo BoundsProperty(const std::string& name, Change change, Read read) {
    return {name,
            [name, change](TComponent& c, const PropertyValue& value) {
                TControl& control = AsControl(c);
                // All four numbers are read, one is replaced and all are set again: Width = 200 on
                // bounds 8, 16, 100, 50 gives 8, 16, 200, 50.
                int bounds[4] = {control.Left(), control.Top(), control.Width(), control.Height()};
                change(bounds, IntValue(value, name));
                control.SetBounds(bounds[0], bounds[1], bounds[2], bounds[3]);
            },
            [read](const TComponent& c) -> PropertyValue { return int64_t{read(AsControl(c))}; }};
}

const char* AlignName(TAlign align) {
    switch (align) {
        case TAlign::alLeft:
            return "alLeft";
        case TAlign::alClient:
            return "alClient";
        case TAlign::alNone:
            break;
    }
    return "alNone";
}

// Searches by the names AlignName gives, so reading and writing agree. A new alignment must be
// added to this list as well as to the switch.
TAlign AlignNamed(const std::string& name) {
    for (TAlign align : {TAlign::alNone, TAlign::alLeft, TAlign::alClient})
        if (name == AlignName(align)) return align;
    throw EReadError("Unknown alignment " + name);
}

}  // namespace

TControl::TControl(TComponent* owner, std::unique_ptr<QWidget> widget) : TComponent(owner), widget_(std::move(widget)) {
    // During construction this reaches TControl's own FontChanged, so a derived class gets no
    // notice of the initial font.
    SetFont(font_);
}

TControl::~TControl() {
    // Nothing may reach the derived control, already destroyed, while Qt takes the widget down.
    widget_->blockSignals(true);
    // The form holds a plain pointer to this control, which a later layout would follow if it
    // stayed in the list.
    if (form_ != nullptr) form_->RemoveControl(*this);
}

void TControl::SetParentComponent(TComponent& parent) {
    auto* form = dynamic_cast<TForm*>(&parent);
    // The cast gives null for a parent of another kind, so the control is refused before form_
    // changes.
    if (form == nullptr) throw EReadError(Name() + " must be placed in a form, not in " + parent.Name());
    form_ = form;
    form->InsertControl(*this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Realign();
}

void TControl::SetAlign(TAlign align) {
    align_ = align;
    Realign();
}

void TControl::Realign() {
    // Inside a form one control's change can move others, so all are laid out again. Without a
    // form the design bounds apply, whatever the alignment.
    if (form_ != nullptr)
        form_->AlignControls();
    else
        widget_->setGeometry(left_, top_, width_, height_);
}

void TControl::SetFont(const TFont& font) {
    // Copied before the assignment, because FontChanged needs the old font, for instance to
    // compare character sets.
    const TFont before = font_;
    font_ = font;
    widget_->setFont(font_.ToQFont());
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Text, font_.ToQColor());
    widget_->setPalette(palette);
    FontChanged(before);
}

void TControl::FontChanged(const TFont&) {}

std::vector<PropertyInfo> TControl::ControlProperties() {
    std::vector<PropertyInfo> properties = {
        BoundsProperty(
            "Left", [](int* b, int v) { b[0] = v; }, [](const TControl& c) { return c.Left(); }),
        BoundsProperty(
            "Top", [](int* b, int v) { b[1] = v; }, [](const TControl& c) { return c.Top(); }),
        BoundsProperty(
            "Width", [](int* b, int v) { b[2] = v; }, [](const TControl& c) { return c.Width(); }),
        BoundsProperty(
            "Height", [](int* b, int v) { b[3] = v; }, [](const TControl& c) { return c.Height(); }),
        {"Align",
         [](TComponent& c, const PropertyValue& v) {
             AsControl(c).SetAlign(AlignNamed(ValueAs<Identifier>(v, "Align").Name));
         },
         [](const TComponent& c) -> PropertyValue { return Identifier{AlignName(AsControl(c).Align())}; }},
        {"TabOrder", [](TComponent& c, const PropertyValue& v) { AsControl(c).tabOrder_ = IntValue(v, "TabOrder"); },
         [](const TComponent& c) -> PropertyValue { return int64_t{AsControl(c).TabOrder()}; }},
    };
    for (PropertyInfo& font : FontProperties()) properties.push_back(std::move(font));
    return properties;
}

}  // namespace platform::gui
