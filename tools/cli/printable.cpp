#include "tools/cli/printable.h"

#include "unzip/walk/entry_names.h"

namespace tqunzip {

namespace {

std::string Escaped(const std::string& Text, bool (*kept)(unsigned char)) {
    std::string out;
    for (const char c : Text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 || b == 0x7F) && !kept(b)) {
            out += '^';
            out += static_cast<char>(b ^ 0x40);
        } else {
            out += c;
        }
    }
    return out;
}

bool NoneKept(unsigned char) { return false; }

bool KeptInComments(unsigned char b) { return b == '\n' || b == '\t' || b == '\r' || b == 0x1B; }

}  // namespace

std::string Printable(const std::string& Text) { return Escaped(Text, NoneKept); }

std::string CommentAsUtf8(const std::string& Stored) {
    return tqzip::IsWellFormedUtf8(Stored) ? Stored : tqzip::Cp437ToUtf8(Stored);
}

std::string PrintableComment(const std::string& Stored) { return Escaped(CommentAsUtf8(Stored), KeptInComments); }

}  // namespace tqunzip
