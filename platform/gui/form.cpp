/*
 * Joins a window, its client area and its controls into a form that can be filled from a
 * description. ReadDescription loads the resource and passes the form to ReadComponent, which sets
 * values through the published property table while controls register themselves by InsertControl.
 * controls_ keeps plain pointers in the order of insertion; AlignControls uses it for the layout
 * and Loaded for the tab order. The layout is computed afresh each time, so it may run as often as
 * sizes, alignments or the list change.
 */
#include "platform/gui/form.h"

#include <QFile>
#include <QMenuBar>
#include <QPalette>
#include <QRect>
#include <algorithm>
#include <functional>

#include "platform/form_reader.h"
#include "platform/gui/color.h"
#include "platform/gui/control.h"
#include "platform/gui/event_handler.h"
#include "platform/gui/menu.h"
#include "platform/gui/property_values.h"

namespace platform::gui {

// The part of the window below the menu, where the controls stand; it lays
// them out again whenever its size changes.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent, std::function<void()> resized)
        : QWidget(parent), resized_(std::move(resized)) {}

protected:
    void resizeEvent(QResizeEvent*) override { resized_(); }

private:
    std::function<void()> resized_;
};

namespace {

// Geometry in descriptions is in pixels at this density, which is also the
// density of Qt's device-independent pixels: no conversion is needed.
constexpr int64_t DesignPixelsPerInch = 96;

TForm& AsForm(TComponent& c) { return static_cast<TForm&>(c); }
const TForm& AsForm(const TComponent& c) { return static_cast<const TForm&>(c); }

PropertyInfo EventProperty(const std::string& name, TNotifyEvent TForm::*event) {
    return {
        name,
        [name, event](TComponent& c, const PropertyValue& v) {
            // The member pointer selects the event, so one pair of accessors serves both OnCreate
            // and OnDestroy.
            AsForm(c).*event = BindEvent<TNotifyEvent>(c, v, name);
        },
        [event](const TComponent& c) -> PropertyValue { return AssignedHandler(static_cast<bool>(AsForm(c).*event)); }};
}

}  // namespace

// OnDestroy must fire while the form is whole: once deletion starts, a derived form's members go
// first and its handler could no longer use them. A std::exception from the handler ends in the
// error box, so the deletion still follows.
void FormRelease::operator()(TForm* form) const {
    form->DoDestroy();
    std::default_delete<TForm>()(form);
}

TForm::TForm(std::string className, std::string descriptionResource)
    : TComponent(nullptr),
      className_(std::move(className)),
      descriptionResource_(std::move(descriptionResource)),
      window_(std::make_unique<QWidget>()),
      client_(std::make_unique<ClientArea>(window_.get(), [this] { AlignControls(); })),
      layout_(std::make_unique<QVBoxLayout>(window_.get())) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(client_.get());
    window_->setAutoFillBackground(true);
    // Going through the setters brings the window's palette and font in line with the stored
    // defaults from the start.
    SetColor("clBtnFace");
    SetFont(font_);
}

TForm::~TForm() {
    // The controls' widgets and the menu bar live inside the window: they go first.
    DestroyComponents();
}

void TForm::ReadDescription() {
    QFile resource(QString::fromStdString(descriptionResource_));
    if (!resource.open(QIODevice::ReadOnly)) throw EReadError("Resource " + descriptionResource_ + " not found");
    // className_ must equal the class of the description's top object, or ReadComponent refuses it
    // before changing the form.
    ReadComponent(*this, className_, resource.readAll().toStdString());
}

void TForm::DoCreate() {
    if (OnCreate) RunEventHandler([this] { OnCreate(this); });
}

void TForm::DoDestroy() {
    if (OnDestroy) RunEventHandler([this] { OnDestroy(this); });
}

void TForm::Show() { window_->show(); }

void TForm::Close() { window_->close(); }

void TForm::SetCaption(const std::string& caption) {
    caption_ = caption;
    UpdateCaption();
}

// caption_ keeps the raw bytes and is decoded again here, so Caption and Font.Charset may be set
// in either order.
void TForm::UpdateCaption() { window_->setWindowTitle(DecodeText(caption_, font_.Charset)); }

void TForm::SetColor(const std::string& color) {
    std::optional<QColor> rgb = ColorNamed(color);
    // Refused before anything is stored, so the old colour stays in both color_ and the palette.
    if (!rgb) throw EReadError("Unknown colour " + color);
    color_ = color;
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, *rgb);
    window_->setPalette(palette);
}

void TForm::SetMenu(TMainMenu& menu) {
    menu_ = &menu;
    menu.Bar().setParent(window_.get());
    // The layout keeps the menu bar above its other items, so the client area, and with it the
    // controls' coordinates, begins below the menu.
    layout_->setMenuBar(&menu.Bar());
}

void TForm::SetFont(const TFont& font) {
    font_ = font;
    window_->setFont(font_.ToQFont());
    QPalette palette = window_->palette();
    palette.setColor(QPalette::WindowText, font_.ToQColor());
    window_->setPalette(palette);
    // The new font may bring another character set, which changes how the caption's bytes read.
    UpdateCaption();
}

void TForm::InsertControl(TControl& control) {
    controls_.push_back(&control);
    // As a child of the client area, the control has its position counted from that area's corner,
    // not the window's.
    control.Widget().setParent(client_.get());
    AlignControls();
}

void TForm::RemoveControl(TControl& control) { std::erase(controls_, &control); }

void TForm::AlignControls() {
    // Starts from the whole client area, and the first pass cuts the alLeft controls off it in
    // insertion order. In an area 800 wide, widths 200 and 150 stand at 0 and 200, which leaves
    // 450 from 350 on for alClient.
    QRect free = client_->rect();
    for (TControl* control : controls_) {
        if (control->Align() != TAlign::alLeft) continue;
        // Limited to what is left: a control 900 wide in an area of 800 gets 800, and later alLeft
        // controls get width 0.
        const int width = std::min(control->Width(), free.width());
        control->Widget().setGeometry(free.left(), free.top(), width, free.height());
        free.setLeft(free.left() + width);
    }
    // A second pass, because the remaining area is known only after every alLeft control has been
    // placed, wherever it stands in the list. Controls with alNone take nothing from that area and
    // may overlap others.
    for (TControl* control : controls_) {
        if (control->Align() == TAlign::alClient)
            control->Widget().setGeometry(free);
        else if (control->Align() == TAlign::alNone)
            control->Widget().setGeometry(control->Left(), control->Top(), control->Width(), control->Height());
    }
}

void TForm::AddBottomWidget(QWidget& widget) {
    widget.setParent(window_.get());
    // Added after the client area, so it stands below it, and further widgets stack downwards in
    // the order of the calls.
    layout_->addWidget(&widget);
}

void TForm::Loaded() {
    // A copy is sorted, because the order of controls_ itself decides where alLeft controls stand.
    // The sort is stable, so controls with equal TabOrder keep their insertion order.
    std::vector<TControl*> order = controls_;
    std::stable_sort(order.begin(), order.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    // Qt takes the tab order as pairs: A, B, C with TabOrder 2, 0, 1 are linked as B to C, then C
    // to A. Starting at 1 makes an empty list or a single control need no link.
    for (std::size_t k = 1; k < order.size(); ++k) QWidget::setTabOrder(&order[k - 1]->Widget(), &order[k]->Widget());
    AlignControls();
}

std::vector<PropertyInfo> TForm::FormProperties() {
    // Position and size are set one number at a time, each setter passing the window's current
    // value for the other, so their order in the description does not matter.
    std::vector<PropertyInfo> properties = {
        {"Left",
         [](TComponent& c, const PropertyValue& v) { AsForm(c).window_->move(IntValue(v, "Left"), AsForm(c).Top()); },
         [](const TComponent& c) -> PropertyValue { return int64_t{AsForm(c).Left()}; }},
        {"Top",
         [](TComponent& c, const PropertyValue& v) { AsForm(c).window_->move(AsForm(c).Left(), IntValue(v, "Top")); },
         [](const TComponent& c) -> PropertyValue { return int64_t{AsForm(c).Top()}; }},
        {"Width",
         [](TComponent& c, const PropertyValue& v) {
             AsForm(c).window_->resize(IntValue(v, "Width"), AsForm(c).Height());
         },
         [](const TComponent& c) -> PropertyValue { return int64_t{AsForm(c).Width()}; }},
        {"Height",
         [](TComponent& c, const PropertyValue& v) {
             AsForm(c).window_->resize(AsForm(c).Width(), IntValue(v, "Height"));
         },
         [](const TComponent& c) -> PropertyValue { return int64_t{AsForm(c).Height()}; }},
        {"PixelsPerInch",
         [](TComponent&, const PropertyValue& v) {
             // The value is checked but not stored, as geometry is used without scaling. Reading
             // the property gives the constant.
             if (ValueAs<int64_t>(v, "PixelsPerInch") != DesignPixelsPerInch)
                 throw EReadError("Descriptions are made at 96 pixels per inch");
         },
         [](const TComponent&) -> PropertyValue { return DesignPixelsPerInch; }},
        {"Caption",
         [](TComponent& c, const PropertyValue& v) { AsForm(c).SetCaption(ValueAs<std::string>(v, "Caption")); },
         [](const TComponent& c) -> PropertyValue { return AsForm(c).Caption(); }},
        {"Color",
         [](TComponent& c, const PropertyValue& v) { AsForm(c).SetColor(ValueAs<Identifier>(v, "Color").Name); },
         [](const TComponent& c) -> PropertyValue { return Identifier{AsForm(c).Color()}; }},
        {"Menu",
         [](TComponent& c, const PropertyValue& v) {
             const std::string& name = ValueAs<Identifier>(v, "Menu").Name;
             // The search starts at the root, which owns all components of the description. An
             // unknown name and a component of another class both give null here and share one
             // error.
             auto* menu = dynamic_cast<TMainMenu*>(c.Root().FindComponent(name));
             if (menu == nullptr) throw EReadError(name + " is not a main menu of this form");
             AsForm(c).SetMenu(*menu);
         },
         [](const TComponent& c) -> PropertyValue {
             // A form without a menu reports an empty identifier.
             return Identifier{AsForm(c).Menu() != nullptr ? AsForm(c).Menu()->Name() : ""};
         }},
        EventProperty("OnCreate", &TForm::OnCreate),
        EventProperty("OnDestroy", &TForm::OnDestroy),
    };
    for (PropertyInfo& font : FontProperties()) properties.push_back(std::move(font));
    return properties;
}

const std::vector<PropertyInfo>& TForm::Properties() const {
    // Built once, on the first call. The accessors receive the component as an argument, so one
    // table can serve many forms.
    static const std::vector<PropertyInfo> properties = FormProperties();
    return properties;
}

}  // namespace platform::gui
