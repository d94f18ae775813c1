/*
 * Translates between the font of a description and Qt's font and colour, and publishes the Font.*
 * properties. Each setter checks its value, changes a copy of the holder's font and passes the
 * copy to SetFont, so a refused value leaves the holder's font alone. ToQFont and ToQColor rely on
 * those checks and do none themselves.
 */
#include "platform/gui/font.h"

#include <algorithm>

#include "platform/gui/color.h"

namespace platform::gui {

namespace {

const std::vector<std::string> StyleNames = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

bool HasStyle(const TFont& font, const std::string& style) {
    return std::find(font.Style.begin(), font.Style.end(), style) != font.Style.end();
}

// TFontHolder is no base of TComponent, so the cast must go through the object's real class. A
// component that is not a font holder makes it throw std::bad_cast.
TFontHolder& HolderOf(TComponent& component) { return dynamic_cast<TFontHolder&>(component); }
const TFontHolder& HolderOf(const TComponent& component) { return dynamic_cast<const TFontHolder&>(component); }

// A Font.* property: Change alters a copy of the font, which is then set whole.
template <class Change, class Read>
PropertyInfo FontProperty(const std::string& name, Change change, Read read) {
    return {"Font." + name,
            [name, change](TComponent& c, const PropertyValue& value) {
                // A copy, so that SetFont receives a complete font and the holder can still
                // compare it with the old one.
                TFont font = HolderOf(c).Font();
                change(font, value, "Font." + name);
                HolderOf(c).SetFont(font);
            },
            [read](const TComponent& c) -> PropertyValue { return read(HolderOf(c).Font()); }};
}

}  // namespace

QFont TFont::ToQFont() const {
    QFont font{QString::fromStdString(Name)};
    // Qt wants a positive pixel size, so the stored -11 becomes 11.
    font.setPixelSize(-Height);
    font.setBold(HasStyle(*this, "fsBold"));
    font.setItalic(HasStyle(*this, "fsItalic"));
    font.setUnderline(HasStyle(*this, "fsUnderline"));
    font.setStrikeOut(HasStyle(*this, "fsStrikeOut"));
    return font;
}

// Color must be a name ColorNamed knows, as the result is used without a test. The default
// clWindowText is in its table, and the Font.Color setter admits only known names.
QColor TFont::ToQColor() const { return *ColorNamed(Color); }

std::vector<PropertyInfo> FontProperties() {
    return {
        FontProperty(
            "Charset",
            [](TFont& font, const PropertyValue& value, const std::string& property) {
                const std::string& name = ValueAs<Identifier>(value, property).Name;
                std::optional<TFontCharset> charset = CharsetNamed(name);
                if (!charset) throw EReadError("Unknown character set " + name);
                font.Charset = *charset;
            },
            [](const TFont& font) -> PropertyValue { return Identifier{CharsetName(font.Charset)}; }),
        FontProperty(
            "Color",
            [](TFont& font, const PropertyValue& value, const std::string& property) {
                const std::string& name = ValueAs<Identifier>(value, property).Name;
                // The colour is looked up only to check the name. The name itself is stored, so
                // that reading the property gives back the identifier.
                if (!ColorNamed(name)) throw EReadError("Unknown colour " + name);
                font.Color = name;
            },
            [](const TFont& font) -> PropertyValue { return Identifier{font.Color}; }),
        FontProperty(
            "Height",
            [](TFont& font, const PropertyValue& value, const std::string& property) {
                const int64_t height = ValueAs<int64_t>(value, property);
                // Accepts -1000 to -1: zero and positive heights are refused, and the limit also
                // makes the narrowing to int below lossless.
                if (height >= 0 || height < -1000) throw EReadError("A font height is a negative number of pixels");
                font.Height = static_cast<int>(height);
            },
            [](const TFont& font) -> PropertyValue { return int64_t{font.Height}; }),
        FontProperty(
            "Name",
            [](TFont& font, const PropertyValue& value, const std::string& property) {
                font.Name = ValueAs<std::string>(value, property);
            },
            [](const TFont& font) -> PropertyValue { return font.Name; }),
        FontProperty(
            "Style",
            [](TFont& font, const PropertyValue& value, const std::string& property) {
                const std::vector<std::string>& names = ValueAs<IdentifierSet>(value, property).Names;
                // Every name is checked before the style is replaced. An empty set passes and
                // clears all styles.
                for (const std::string& name : names)
                    if (std::find(StyleNames.begin(), StyleNames.end(), name) == StyleNames.end())
                        throw EReadError("Unknown font style " + name);
                font.Style = names;
            },
            [](const TFont& font) -> PropertyValue { return IdentifierSet{font.Style}; }),
    };
}

}  // namespace platform::gui
