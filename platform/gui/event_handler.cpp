/*
 * Keeps a std::exception raised by an event handler out of Qt's event loop by turning it into an
 * error box.
 */
#include "platform/gui/event_handler.h"

#include "platform/dialog.h"

namespace platform::gui {

void RunEventHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

void ShowException(const std::exception& error) { MessageDlg(error.what(), DialogKind::Error, DialogButton::Ok, 0); }

}  // namespace platform::gui
