// The base of the visual components placed in a form: a Qt widget with a
// design position and size, an alignment, a tab order and a font of its own.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/gui/font.h"

namespace platform::gui {

class TForm;

// How a control is laid out in its form's client area: alNone keeps its
// design bounds; alLeft takes its width at the left edge and the whole
// height; alClient fills what the other controls leave.
enum class TAlign { alNone, alLeft, alClient };

class TControl : public TComponent, public TFontHolder {
public:
    ~TControl() override;

    QWidget& Widget() const { return *widget_; }

    // A control stands in a form's block of the description.
    void SetParentComponent(TComponent& parent) override;

    // Design bounds in pixels at 96 pixels per inch, inside the form's client area.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetBounds(int left, int top, int width, int height);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    // The control's place when the Tab key moves the focus, from 0.
    int TabOrder() const { return tabOrder_; }

    const TFont& Font() const override { return font_; }
    void SetFont(const TFont& font) override;

protected:
    TControl(TComponent* owner, std::unique_ptr<QWidget> widget);

    // The properties every control publishes, for the tables of derived classes.
    static std::vector<PropertyInfo> ControlProperties();
    // The font has changed from Before: show the texts in the new character set.
    virtual void FontChanged(const TFont& before);

private:
    void Realign();

    std::unique_ptr<QWidget> widget_;
    TForm* form_ = nullptr;  // the form the control is placed in, if any
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TAlign align_ = TAlign::alNone;
    int tabOrder_ = 0;
    TFont font_;
};

}  // namespace platform::gui
