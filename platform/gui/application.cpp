/*
 * Ties the lifetimes of Qt, the message box function and the forms together around one message
 * loop.
 */
#include "platform/gui/application.h"

#include "platform/gui/message_box.h"
#include "platform/gui/termination.h"

namespace platform::gui {

TApplication::TApplication(int& argc, char** argv)
    : qt_(std::make_unique<QApplication>(argc, argv)), previousDialog_(SetDialogFunction(ShowMessageBox)) {}

TApplication::~TApplication() {
    // Forms go first: an OnDestroy handler that fails still needs the Qt message box to report its
    // error.
    DestroyForms();
    SetDialogFunction(previousDialog_);
}

void TApplication::Run() {
    if (!forms_.empty()) {
        TForm& mainForm = *forms_.front();
        TerminationRequests termination([&mainForm] { mainForm.Close(); });
        mainForm.Show();
        QApplication::exec();
    }
    DestroyForms();
}

void TApplication::DestroyForms() {
    while (!forms_.empty()) forms_.pop_back();
}

}  // namespace platform::gui
