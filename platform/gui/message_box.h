// The message boxes as real Qt dialogs.
#pragma once

#include <string>

#include "platform/dialog.h"

namespace platform::gui {

// A modal Qt message box: a warning or error icon, the caption "Warning" or
// "Error", Text (UTF-8) and the one button asked for. There is no help system,
// so HelpContext is not used. Needs a QApplication.
void ShowMessageBox(const std::string& text, DialogKind kind, DialogButton button, int helpContext);

}  // namespace platform::gui
