// Colours as descriptions name them: the sixteen basic colours and the
// system colours the project's windows use, which follow the desktop's palette.
#pragma once

#include <QColor>
#include <optional>
#include <string>

namespace platform::gui {

// The colour a description's identifier names (clNavy, clBtnFace, ...), if known.
std::optional<QColor> ColorNamed(const std::string& name);

}  // namespace platform::gui
