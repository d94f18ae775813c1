#include "tools/cli/progress_bar.h"

namespace tqunzip {

namespace {

constexpr int BarWidth = 40;
// The most of a name the line shows, in bytes: the line must fit a
// terminal's width, or erasing it would leave its wrapped part.
constexpr std::size_t NameRoom = 30;

// The end of Name that fits NameRoom, cut at a character's start.
std::string ShortName(const std::string& name) {
    if (name.size() <= NameRoom) return name;
    std::size_t from = name.size() - (NameRoom - 3);
    while (from < name.size() && (static_cast<unsigned char>(name[from]) & 0xC0) == 0x80) ++from;
    return "..." + name.substr(from);
}

}  // namespace

void TProgressBar::Start(const std::string& Name) {
    Erase();
    name_ = ShortName(Name);
}

void TProgressBar::Show(int16_t Percent) {
    if (Percent == shown_) return;
    shown_ = Percent;
    const int filled = Percent * BarWidth / 100;
    out_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(BarWidth - filled), ' ') << "] " << Percent << "% " << name_
         << std::flush;
}

void TProgressBar::Erase() {
    if (shown_ < 0) return;
    // Back to the line's start, then clear to its end.
    out_ << "\r\x1b[K" << std::flush;
    shown_ = -1;
}

}  // namespace tqunzip
