#include "tools/cli/link_target.h"

#include <vector>

namespace tqzip {

void TLinkTarget::Write(const uint8_t* bytes, int32_t count) {
    const std::size_t room = MaxLinkTarget - text_.size();
    const std::size_t taken = std::min(room, static_cast<std::size_t>(count));
    text_.append(reinterpret_cast<const char*>(bytes), taken);
    if (taken < static_cast<std::size_t>(count)) tooLong_ = true;
}

void TLinkTarget::Clear() {
    text_.clear();
    tooLong_ = false;
}

namespace {

// The parts of Path up to End ("/" between them), without empty and "."
// parts.
std::vector<std::string> PartsOf(const std::string& Path, std::size_t End) {
    std::vector<std::string> parts;
    for (std::size_t start = 0; start < End;) {
        const std::size_t slash = std::min(Path.find('/', start), End);
        std::string part = Path.substr(start, slash - start);
        start = slash + 1;
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace

bool LinkStaysInside(const std::string& LinkName, const std::string& Target) {
    if (!Target.empty() && Target.front() == '/') return false;
    if (Target.find('\0') != std::string::npos) return false;
    const std::size_t lastSlash = LinkName.rfind('/');
    std::size_t depth = PartsOf(LinkName, lastSlash == std::string::npos ? 0 : lastSlash).size();
    bool named = false;
    for (const std::string& part : PartsOf(Target, Target.size())) {
        if (part != "..") {
            named = true;
            continue;
        }
        // A name passed on the way may itself be a link, after which ".."
        // climbs from wherever that link leads: only the leading ".." parts
        // are taken by their text.
        if (named || depth == 0) return false;
        --depth;
    }
    return true;
}

}  // namespace tqzip
