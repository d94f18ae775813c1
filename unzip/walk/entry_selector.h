// Which entries a walk takes (extracts, or lists as selected): the
// component chooses by its file specifications, the command line by member
// patterns. Each builds its own selector and hands it to the job.
#pragma once

#include <string>

namespace tqzip {

class TEntrySelector {
public:
    virtual ~TEntrySelector() = default;
    // The entry stored as Stored and shown as Shown is taken.
    virtual bool SelectsEntry(const std::string& Stored, const std::string& Shown) = 0;
};

}  // namespace tqzip
