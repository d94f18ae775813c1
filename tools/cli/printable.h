// Text for a terminal: a name from an archive may hold control characters,
// which would move the cursor or change the terminal's state if printed.
#pragma once

#include <string>

namespace tqunzip {

// Text with each control character (below 0x20, and 0x7F) written as "^"
// and a letter, as "^[" for escape; everything else as it is.
std::string Printable(const std::string& Text);

// An archive comment for a terminal: UTF-8 as it stands when it is
// well-formed, code page 437 (the PC's, in which BBS greetings were drawn)
// otherwise; control characters escaped as above, but for newline, tab,
// carriage return and escape, which the comment's layout and colours need;
// the carriage returns before a newline are dropped.
std::string PrintableComment(const std::string& Stored);

// An archive or entry comment as UTF-8, read as above.
std::string CommentAsUtf8(const std::string& Stored);

}  // namespace tqunzip
