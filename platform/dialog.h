// The modal message boxes, through one replaceable function. The default
// writes to standard error; the GUI layer installs one that shows a real box,
// and tests install one that records the calls.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class DialogKind { Warning, Error };
enum class DialogButton { Ok, Abort };

using DialogFunction =
    std::function<void(const std::string& text, DialogKind kind, DialogButton button, int helpContext)>;

// Shows a modal box and returns when it is closed.
void MessageDlg(const std::string& text, DialogKind kind, DialogButton button, int helpContext);

// Installs F (an empty function restores the default) and returns the one it replaces.
DialogFunction SetDialogFunction(DialogFunction f);

}  // namespace platform
