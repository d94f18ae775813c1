// Text for a terminal: a name from an archive may hold control characters,
// which would move the cursor or change the terminal's state if printed.
#pragma once

#include <string>

namespace tqunzip {

// Text with each control character (below 0x20, and 0x7F) written as "^"
// and a letter, as "^[" for escape; everything else as it is.
std::string Printable(const std::string& Text);

}  // namespace tqunzip
