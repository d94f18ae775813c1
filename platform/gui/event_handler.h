// Running the program's event handlers from the Qt event loop.
#pragma once

#include <exception>
#include <functional>

namespace platform::gui {

// Runs Handler. An exception it raises goes no further than here (it must
// not unwind through Qt's event loop): its message is shown in an error box,
// and the program goes on. This is the application's default handling of an
// exception raised in an event handler.
void RunEventHandler(const std::function<void()>& handler);

// Shows Error's message in the error box (error kind, OK button).
void ShowException(const std::exception& error);

}  // namespace platform::gui
