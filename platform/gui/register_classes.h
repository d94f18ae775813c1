#pragma once

namespace platform::gui {

// Makes TMemo, TListBox, TMainMenu and TMenuItem known to descriptions under
// their class names.
void RegisterGuiClasses();

}  // namespace platform::gui
