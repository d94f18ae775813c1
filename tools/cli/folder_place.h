// The command line's place for extracted entries: files and folders under
// the destination, made with the folders above them, at their paths exactly
// as given (no name is looked up regardless of case). A file that exists
// already is replaced only when the caller's question says so; otherwise it
// is left as it was, and nothing of the entry is written.
#pragma once

#include <functional>
#include <string>

#include "platform/file.h"
#include "unzip/walk/output_place.h"

namespace tqzip {

enum class TExistingFile { Replace, Keep };

// Asked for each entry whose file exists already, with the file's path.
// The caller reports a kept file when it wants it reported.
using TOverwriteQuestion = std::function<TExistingFile(const std::string& Path)>;

class TFolderPlace final : public TOutputPlace {
public:
    explicit TFolderPlace(TOverwriteQuestion Ask) : ask_(std::move(Ask)) {}
    bool Open(const std::string& Path, const TReporter& Report) override;
    TOutputTarget& Target() override { return target_; }
    void Close(uint32_t DosDateTime, const TReporter& Report) override;
    void MakeFolder(const std::string& Path, const TReporter& Report) override;

private:
    TOverwriteQuestion ask_;
    platform::File file_;
    TFileTarget target_{file_};
};

// Makes the destination folder and the folders above it; false, after its
// message (DestinationNotCreated), when it cannot be made.
bool MakeDestination(const std::string& Folder, const TReporter& Report);

}  // namespace tqzip
