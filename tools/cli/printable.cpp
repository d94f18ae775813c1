#include "tools/cli/printable.h"

namespace tqunzip {

std::string Printable(const std::string& Text) {
    std::string out;
    for (const char c : Text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            out += '^';
            out += static_cast<char>(b ^ 0x40);
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace tqunzip
