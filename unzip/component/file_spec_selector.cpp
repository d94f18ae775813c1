/*
 * Tries the specifications in order from slot 1 and stops at the first match; expanding both sides
 * gives MatchFileName, which compares folders exactly, full paths to work on.
 */
#include "platform/path.h"
#include "unzip/component/request.h"
#include "unzip/component/tqZip.h"

namespace tqzip {

bool TFileSpecSelector::SelectsEntry(const std::string& Stored, const std::string&) {
    const std::string entry = platform::ExpandFileName(Stored);
    for (int i = 1; i <= request_.FileSpecCount; ++i)
        if (MatchFileName(platform::ExpandFileName(request_.FileSpecs[static_cast<std::size_t>(i)]), entry)) return true;
    return false;
}

}  // namespace tqzip
