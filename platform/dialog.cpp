/*
 * Passes message boxes to one function shared by the whole program, which writes to standard error
 * until another is installed.
 */
#include "platform/dialog.h"

#include <iostream>

namespace platform {

namespace {

void WriteToStandardError(const std::string& text, DialogKind kind, DialogButton, int) {
    std::cerr << (kind == DialogKind::Error ? "Error: " : "Warning: ") << text << '\n';
}

// The static is built on first use, so a call made while other globals are still being set up
// finds the default in place.
DialogFunction& CurrentDialog() {
    static DialogFunction current = WriteToStandardError;
    return current;
}

}  // namespace

void MessageDlg(const std::string& text, DialogKind kind, DialogButton button, int helpContext) {
    CurrentDialog()(text, kind, button, helpContext);
}

DialogFunction SetDialogFunction(DialogFunction f) {
    DialogFunction previous = CurrentDialog();
    CurrentDialog() = f ? std::move(f) : DialogFunction(WriteToStandardError);
    return previous;
}

}  // namespace platform
