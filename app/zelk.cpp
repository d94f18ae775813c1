// zelk: the reader of the 27 books of the New Testament. It works on its
// current folder: the book archive VUDUVEDEZ.zip is read from there.
#include <exception>

#include "app/zelk1.h"
#include "platform/gui/application.h"
#include "platform/gui/event_handler.h"

int main(int argc, char* argv[]) {
    platform::gui::TApplication Application(argc, argv);
    try {
        Application.CreateForm<TForm1>();
    } catch (const std::exception& error) {
        // The window's description could not be read: there is no window to run.
        platform::gui::ShowException(error);
        return 1;
    }
    Application.Run();
    return 0;
}
