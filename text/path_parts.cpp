#include "text/tqStr.h"

#include <algorithm>

namespace {

// How far after the last dot a backslash is looked for: a backslash there
// means the dot belongs to a folder name.
constexpr std::size_t ExtensionLookahead = 64;
constexpr std::size_t ExtensionLength = 3;
constexpr std::size_t DirectoryLimit = 255;

// 0-based index of the last separator, or npos: the last backslash, and
// only in a text without any backslash, the last colon.
std::size_t LastSeparator(const std::string& path) {
    std::size_t pos = path.rfind('\\');
    if (pos == std::string::npos) pos = path.rfind(':');
    return pos;
}

}  // namespace

bool FindExtensionDot(const std::string& s, uint16_t& dotPos) {
    std::size_t dot = s.rfind('.');
    if (dot == std::string::npos) {
        dotPos = 0;
        return false;
    }
    dotPos = static_cast<uint16_t>(dot + 1);
    std::size_t end = std::min(s.size(), dot + 1 + ExtensionLookahead);
    for (std::size_t k = dot + 1; k < end; ++k)
        if (s[k] == '\\') return false;
    return true;
}

std::string ExtensionPart(const std::string& s) {
    uint16_t dotPos = 0;
    if (!FindExtensionDot(s, dotPos)) return {};
    return s.substr(dotPos, ExtensionLength);
}

std::string FileNamePart(const std::string& path) {
    std::size_t sep = LastSeparator(path);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string DirectoryPart(const std::string& path) {
    std::size_t sep = LastSeparator(path);
    if (sep == std::string::npos) return {};
    std::size_t start = sep > DirectoryLimit ? sep - DirectoryLimit : 0;
    return path.substr(start, sep - start);
}

std::string BaseNamePart(const std::string& path) {
    std::string name = FileNamePart(path);
    return name.substr(0, name.find('.'));
}
