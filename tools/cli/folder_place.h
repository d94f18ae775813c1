// The command line's place for extracted entries: files, folders and links
// under the destination, made with the folders above them, at their paths
// exactly as given (no name is looked up regardless of case). A file that
// exists already is replaced only when the caller's question says so;
// otherwise it is left as it was, and nothing of the entry is written. A
// check may pass entries over by the file at their path (-u, -f) before
// anything is made.
//
// Nothing is written through a link: every folder below the destination is
// opened part by part without following one (confined_folder.h), and an
// entry whose path passes through a link is reported and skipped. A link
// entry is made a link at once when its target stays inside the destination
// (link_target.h), and is reported and skipped otherwise.
//
// Files get their modes and times as they are closed. Folder entries get
// theirs at the end of the run (FinishFolders), deepest first, so that
// writing their contents neither changes their times nor is barred by
// their modes.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "tools/cli/confined_folder.h"
#include "tools/cli/link_target.h"
#include "unzip/walk/output_place.h"

namespace tqzip {

enum class TExistingFile { Replace, Keep };

// Asked for each entry whose file exists already, with the file's path.
// The caller reports a kept file when it wants it reported.
using TOverwriteQuestion = std::function<TExistingFile(const std::string& Path)>;

// Whether the question, asked now, may talk: ask someone, or report a kept
// file itself.
using TQuestionTalks = std::function<bool()>;

// Asked first for each entry, and for each folder entry whose folder is
// missing, with the modification time of what is at its path (nothing when
// nothing is): false passes the entry over without a word, no folder made.
using TWriteCheck = std::function<bool(std::optional<std::time_t> FileTime)>;

class TFolderPlace final : public TOutputPlace {
public:
    // DestDir is the prefix of every path the walk gives: empty or ending in "/".
    // Without a check, every entry is written; without Talks, the question
    // may always talk.
    TFolderPlace(std::string DestDir, TOverwriteQuestion Ask, TWriteCheck Wanted = {}, TQuestionTalks Talks = {})
        : destDir_(std::move(DestDir)), ask_(std::move(Ask)), wanted_(std::move(Wanted)), talks_(std::move(Talks)) {}
    bool Open(const std::string& Path, const TEntryAttributes& Attributes, const TReporter& Report) override;
    TOutputTarget& Target() override;
    void Close(const TReporter& Report) override;
    void MakeFolder(const std::string& Path, const TEntryAttributes& Attributes, const TReporter& Report) override;
    // The file opened last and not closed; a link is made only at Close.
    bool Discard() override;
    // Something at Path may be asked about.
    bool OpensInOrder(const std::string& Path) const override;
    // A file's output, open; a link's stays, to be made in order.
    std::unique_ptr<TTakenOutput> TakeOutput() override;
    // Gives the folder entries made or met so far their modes and times,
    // deepest first. Called once the walk is over.
    void FinishFolders();

private:
    struct TFolderEntry {
        std::string Relative;         // below the destination, without a last "/"
        TEntryAttributes Attributes;
    };

    // The open folder of the entry at Relative, made as needed; not open,
    // after its message, when it cannot be had.
    TOpenFolder OpenParent(const std::string& Relative, const TReporter& Report) const;
    // Clears the way for a new file or link Name in Folder: false, after
    // its message or its question, when something is there to stay.
    bool MakeRoom(int Folder, const std::string& Name, const TReporter& Report) const;
    void MakeLink(const TReporter& Report);
    // Whether the check (if any) takes the entry at Path.
    bool Wanted(const std::string& Path) const;

    std::string destDir_;
    TOverwriteQuestion ask_;
    TWriteCheck wanted_;
    TQuestionTalks talks_;
    std::string path_;                // of the entry opened last
    TEntryAttributes attributes_;     // of the entry opened last
    platform::File file_;
    TFileTarget fileTarget_{file_};
    TLinkTarget linkTarget_;
    std::vector<TFolderEntry> folders_;
};

// Makes the destination folder and the folders above it; false, after its
// message (DestinationNotCreated), when it cannot be made.
bool MakeDestination(const std::string& Folder, const TReporter& Report);

}  // namespace tqzip
