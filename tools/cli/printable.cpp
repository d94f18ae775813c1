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

std::string PrintableComment(const std::string& Stored) {
    // Carriage returns that end a line before its newline are dropped, as
    // unzip drops them: DOS wrote CR LF, and a writer that took the comment
    // from a DOS file may have doubled the CR.
    std::string text = CommentAsUtf8(Stored);
    std::string lines;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const std::size_t crs = text.find_first_not_of('\r', k) - k;
        if (text[k] == '\r' && k + crs < text.size() && text[k + crs] == '\n') k += crs;
        lines += text[k];
    }
    return Escaped(lines, KeptInComments);
}

}  // namespace tqunzip
