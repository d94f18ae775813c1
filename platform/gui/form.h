// A form: a top-level window built from its description, with a main menu
// at the top and its controls laid out in the client area below.
#pragma once

#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/gui/font.h"

namespace platform::gui {

class ClientArea;
class TControl;
class TForm;
class TMainMenu;

// Destroys a form: fires its OnDestroy while all of it still exists, then deletes it.
struct FormRelease {
    void operator()(TForm* form) const;
};
template <class Form>
using FormHandle = std::unique_ptr<Form, FormRelease>;

class TForm : public TComponent, public TFontHolder {
public:
    ~TForm() override;

    // Creates a form of class Form: constructs it, reads its description
    // (form_reader.h) and fires OnCreate. The window is not shown yet.
    template <class Form>
    static FormHandle<Form> Create() {
        auto form = std::make_unique<Form>();
        form->ReadDescription();
        FormHandle<Form> created(form.release());
        created->DoCreate();
        return created;
    }

    QWidget& Window() const { return *window_; }
    void Show();
    // Closes the window as its close button does. Closing the last window
    // ends the application's message loop.
    void Close();

    // The window's position on the screen and its size inside any frame that
    // the window manager adds, in pixels at 96 pixels per inch.
    int Left() const { return window_->x(); }
    int Top() const { return window_->y(); }
    int Width() const { return window_->width(); }
    int Height() const { return window_->height(); }
    // The caption's bytes, shown in the form font's character set.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // A colour identifier of color.h: the window's background.
    const std::string& Color() const { return color_; }
    void SetColor(const std::string& color);
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu& menu);

    const TFont& Font() const override { return font_; }
    void SetFont(const TFont& font) override;

    // Fires once the description is read, before the window is shown.
    TNotifyEvent OnCreate;
    // Fires when the form is destroyed, before any of its parts goes.
    TNotifyEvent OnDestroy;

    const std::vector<PropertyInfo>& Properties() const override;
    // Puts the controls in tab order and lays them out.
    void Loaded() override;

    // For controls placed in this form: they are laid out in the client area
    // by their alignment, in the order they were placed.
    void InsertControl(TControl& control);
    void RemoveControl(TControl& control);
    void AlignControls();

    // Places Widget across the window below the client area. It is none of the
    // description's controls: it takes room only while it is shown, and the
    // client area keeps the rest. Its owner keeps it; it must go before the form.
    void AddBottomWidget(QWidget& widget);

protected:
    // ClassName is the class the description must be of; DescriptionResource
    // the Qt resource that holds the description.
    TForm(std::string className, std::string descriptionResource);

    // The properties every form publishes, for the tables of derived forms.
    static std::vector<PropertyInfo> FormProperties();

    // The component of the form named Name, which must be of class T.
    template <class T>
    T& Field(const std::string& name) const {
        T* component = dynamic_cast<T*>(FindComponent(name));
        if (component == nullptr) throw EReadError("The description has no " + name + " of the class this form needs");
        return *component;
    }

private:
    friend struct FormRelease;
    void ReadDescription();
    void DoCreate();
    void DoDestroy();
    void UpdateCaption();

    std::string className_;
    std::string descriptionResource_;
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<ClientArea> client_;
    std::unique_ptr<QVBoxLayout> layout_;
    std::vector<TControl*> controls_;
    TMainMenu* menu_ = nullptr;
    std::string caption_;
    std::string color_;
    TFont font_;
};

}  // namespace platform::gui
