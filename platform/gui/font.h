// A font as descriptions give it, and the Font.* properties of the
// components that have one.
#pragma once

#include <QColor>
#include <QFont>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/gui/charset.h"

namespace platform::gui {

struct TFont {
    std::string Name = "MS Sans Serif";
    // Character height in pixels at 96 pixels per inch, written negative as
    // descriptions store it (-11 is 8 points, -19 is 14 points).
    int Height = -11;
    TFontCharset Charset = DEFAULT_CHARSET;
    std::string Color = "clWindowText";  // a colour identifier of color.h
    std::vector<std::string> Style;      // any of fsBold, fsItalic, fsUnderline, fsStrikeOut

    QFont ToQFont() const;
    QColor ToQColor() const;
};

// A component with a font. SetFont receives the whole new font; the holder
// shows its texts in the new character set.
class TFontHolder {
public:
    virtual const TFont& Font() const = 0;
    virtual void SetFont(const TFont& font) = 0;

protected:
    ~TFontHolder() = default;
};

// Font.Charset, Font.Color, Font.Height, Font.Name and Font.Style of a
// component that is a TFontHolder.
std::vector<PropertyInfo> FontProperties();

}  // namespace platform::gui
