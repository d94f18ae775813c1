/*
 * Turns colour identifiers into Qt colours through one table whose entries hold either a fixed RGB
 * value or a palette role. ColorNamed returns nothing for an unknown name and leaves the error to
 * its caller.
 */
#include "platform/gui/color.h"

#include <QGuiApplication>
#include <QPalette>
#include <map>
#include <variant>

namespace platform::gui {

namespace {

// A system colour is a role of the application's palette, read when asked for.
using ColorSource = std::variant<QRgb, QPalette::ColorRole>;

const std::map<std::string, ColorSource>& Colors() {
    // Built on the first call and then kept, so iterators into it stay valid. Names are matched
    // exactly, including case.
    static const std::map<std::string, ColorSource> colors = {
        {"clBlack", qRgb(0x00, 0x00, 0x00)},  {"clMaroon", qRgb(0x80, 0x00, 0x00)},
        {"clGreen", qRgb(0x00, 0x80, 0x00)},  {"clOlive", qRgb(0x80, 0x80, 0x00)},
        {"clNavy", qRgb(0x00, 0x00, 0x80)},   {"clPurple", qRgb(0x80, 0x00, 0x80)},
        {"clTeal", qRgb(0x00, 0x80, 0x80)},   {"clGray", qRgb(0x80, 0x80, 0x80)},
        {"clSilver", qRgb(0xC0, 0xC0, 0xC0)}, {"clRed", qRgb(0xFF, 0x00, 0x00)},
        {"clLime", qRgb(0x00, 0xFF, 0x00)},   {"clYellow", qRgb(0xFF, 0xFF, 0x00)},
        {"clBlue", qRgb(0x00, 0x00, 0xFF)},   {"clFuchsia", qRgb(0xFF, 0x00, 0xFF)},
        {"clAqua", qRgb(0x00, 0xFF, 0xFF)},   {"clWhite", qRgb(0xFF, 0xFF, 0xFF)},
        {"clBtnFace", QPalette::Button},      {"clWindow", QPalette::Base},
        {"clWindowText", QPalette::Text},
    };
    return colors;
}

}  // namespace

std::optional<QColor> ColorNamed(const std::string& name) {
    auto found = Colors().find(name);
    if (found == Colors().end()) return std::nullopt;
    // The kind of entry decides the path: clNavy holds 0, 0, 128 and is returned directly, while
    // clBtnFace holds the Button role and is looked up in the current palette.
    if (const QRgb* rgb = std::get_if<QRgb>(&found->second)) return QColor(*rgb);
    return QGuiApplication::palette().color(std::get<QPalette::ColorRole>(found->second));
}

}  // namespace platform::gui
