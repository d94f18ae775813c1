// What the component's extraction command asks for, and the selection of
// entries by its file specifications.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "unzip/messages/messages.h"
#include "unzip/walk/entry_selector.h"

namespace tqzip {

// The most file specifications a command may hold; later ones are dropped.
constexpr int MaxFileSpecs = 20;

struct TUnzipRequest {
    std::string ArchiveName;                // token 1 in upper case, ".ZIP" added when it has no dot
    std::string DestDir;                    // prefix of every output path: empty or ending in "\"
    std::array<std::string, MaxFileSpecs + 1> FileSpecs;  // 1-based; trimmed, without a trailing "\"
    uint16_t FileSpecCount = 0;             // FileSpecs in use, 1 to 20 once parsed
};

// Reads the command (tokens separated by the character with code 1: the
// archive, then destination folder, drive or file specifications) into
// Request. False, after BadCommand, when it holds no token.
bool ParseCommand(TUnzipRequest& Request, const std::string& Command, const TReporter& Report);

// An entry is selected when one of the request's file specifications
// matches its stored name (MatchFileName, both expanded to full paths).
class TFileSpecSelector final : public TEntrySelector {
public:
    explicit TFileSpecSelector(const TUnzipRequest& Request) : request_(Request) {}
    bool SelectsEntry(const std::string& Stored, const std::string& Shown) override;

private:
    const TUnzipRequest& request_;
};

}  // namespace tqzip
