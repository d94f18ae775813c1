// The progress of the entry being decoded, drawn on one line of a terminal
// and erased when the entry is done. It is fed by the core's progress
// events, which fire for every compressed byte and so send every byte down
// the decoders' plain road: tqunzip asks for them only when standard error
// is a terminal, where someone watches.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace tqunzip {

class TProgressBar {
public:
    explicit TProgressBar(std::ostream& Out) : out_(Out) {}
    // A new entry: nothing is drawn until its first event.
    void Start(const std::string& Name);
    // Redraws the line when the percentage has changed.
    void Show(int16_t Percent);
    // Erases the line, if one is drawn: before a message, a question, or at
    // the entry's end.
    void Erase();

private:
    std::ostream& out_;
    std::string name_;
    int16_t shown_ = -1;  // the percentage on the line; -1: no line drawn
};

}  // namespace tqunzip
