/*
 * Shows one modal box and returns once it is dismissed; a kind other than Warning counts as an
 * error, a button other than Ok as Abort.
 */
#include "platform/gui/message_box.h"

#include <QMessageBox>

namespace platform::gui {

void ShowMessageBox(const std::string& text, DialogKind kind, DialogButton button, int) {
    const bool warning = kind == DialogKind::Warning;
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Critical, warning ? "Warning" : "Error",
                    QString::fromStdString(text), button == DialogButton::Ok ? QMessageBox::Ok : QMessageBox::Abort);
    box.exec();
}

}  // namespace platform::gui
