// The application object: initialises Qt, creates the forms, runs the
// message loop and, at its end, destroys the forms.
#pragma once

#include <QApplication>
#include <memory>
#include <vector>

#include "platform/dialog.h"
#include "platform/gui/form.h"

namespace platform::gui {

class TApplication {
public:
    // Initialises the application: the Qt application object (which takes
    // Qt's own options out of the arguments), and message boxes shown as Qt
    // dialogs while the application lives.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates a form of class Form (TForm::Create); the first one created is
    // the main form.
    template <class Form>
    Form& CreateForm() {
        FormHandle<Form> form = TForm::Create<Form>();
        Form& created = *form;
        forms_.push_back(std::move(form));
        return created;
    }

    // Shows the main form and runs the message loop until the main form is
    // closed: by its close button, by its Close, or by a termination request
    // (SIGINT, SIGTERM), which closes it the same way. Then the forms are
    // destroyed, the last created first, each firing its OnDestroy.
    void Run();

private:
    void DestroyForms();

    std::unique_ptr<QApplication> qt_;
    DialogFunction previousDialog_;
    std::vector<FormHandle<TForm>> forms_;
};

}  // namespace platform::gui
