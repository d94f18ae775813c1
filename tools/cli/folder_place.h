// The command line's place for extracted entries: files and folders under
// the destination, made with the folders above them, at their paths exactly
// as given (no name is looked up regardless of case). A file that exists
// already is replaced only when the caller's question says so; otherwise it
// is left as it was, and nothing of the entry is written. A check may pass
// entries over by the file at their path (-u, -f) before anything is made.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "platform/file.h"
#include "unzip/walk/output_place.h"

namespace tqzip {

enum class TExistingFile { Replace, Keep };

// Asked for each entry whose file exists already, with the file's path.
// The caller reports a kept file when it wants it reported.
using TOverwriteQuestion = std::function<TExistingFile(const std::string& Path)>;

// Asked first for each entry, and for each folder entry whose folder is
// missing, with the modification time of what is at its path (nothing when
// nothing is): false passes the entry over without a word, no folder made.
using TWriteCheck = std::function<bool(std::optional<std::time_t> FileTime)>;

class TFolderPlace final : public TOutputPlace {
public:
    // Without a check, every entry is written.
    explicit TFolderPlace(TOverwriteQuestion Ask, TWriteCheck Wanted = {})
        : ask_(std::move(Ask)), wanted_(std::move(Wanted)) {}
    bool Open(const std::string& Path, const TReporter& Report) override;
    TOutputTarget& Target() override { return target_; }
    void Close(uint32_t DosDateTime, const TReporter& Report) override;
    void MakeFolder(const std::string& Path, const TReporter& Report) override;

private:
    TOverwriteQuestion ask_;
    TWriteCheck wanted_;
    platform::File file_;
    TFileTarget target_{file_};
};

// Makes the destination folder and the folders above it; false, after its
// message (DestinationNotCreated), when it cannot be made.
bool MakeDestination(const std::string& Folder, const TReporter& Report);

}  // namespace tqzip
