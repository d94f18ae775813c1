// Where the walk puts the output of each entry it extracts: files in the
// destination folder, or nowhere (only the CRC check is wanted). The
// command line's places are folder_place.h and pipe_place.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/file.h"
#include "unzip/decode/output_target.h"
#include "unzip/messages/messages.h"
#include "unzip/walk/entry_attributes.h"

namespace tqzip {

// The output of one entry taken from its place once opened, so that it can
// be written and closed on another thread while the place opens the next
// entries' outputs (TExtractOptions::Workers).
class TTakenOutput {
public:
    virtual ~TTakenOutput() = default;
    virtual TOutputTarget& Target() = 0;
    // Closes the output as the place would have, giving it its attributes.
    virtual void Close(const TReporter& Report) = 0;
    // Removes what was written: the run ended before the entry's turn came,
    // or was cancelled while it was written. True when a file was removed.
    virtual bool Discard() = 0;
};

class TOutputPlace {
public:
    virtual ~TOutputPlace() = default;
    // Opens the output of an entry at Path (the destination folder and the
    // entry's name), with the attributes it is to get. True when the entry
    // is to be decoded into Target(); false, after its message, when it is
    // to be passed over.
    virtual bool Open(const std::string& Path, const TEntryAttributes& Attributes, const TReporter& Report) = 0;
    virtual TOutputTarget& Target() = 0;
    // Closes the output opened last, giving it the attributes given to Open.
    virtual void Close(const TReporter& Report) = 0;
    // A folder entry at Path (ending in "/"), met only when names are
    // converted: a place that writes files makes the folder; the others
    // have nothing to do.
    virtual void MakeFolder(const std::string&, const TEntryAttributes&, const TReporter&) {}
    // Removes the output opened last instead of closing it: a cancelled run
    // (TExtractOptions::Cancel) cut it short. True when a file was removed.
    virtual bool Discard() { return false; }

    // For a walk on several threads. Whether opening the output at Path may
    // ask a question or report through another way than the reporter given
    // to Open: such an entry is opened only once every entry before it is
    // done and reported.
    virtual bool OpensInOrder(const std::string&) const { return false; }
    // The output opened last, taken over by the caller; null when the place
    // keeps it, and the entry is decoded into Target() and closed by Close.
    virtual std::unique_ptr<TTakenOutput> TakeOutput() { return nullptr; }
};

// Gives an output file its modification time (the Unix time when there is
// one, else the DOS date-time) and, when there is one and the entry is a
// file, its mode; then closes it, reporting a failure to close.
void CloseOutputFile(platform::File& File, const TEntryAttributes& Attributes, const TReporter& Report);
// Closes File if it is open and removes the file at Path; true when it is
// removed.
bool RemoveOutputFile(platform::File& File, const std::string& Path);

// Each entry into a file of its own, created anew: an existing file of the
// same name is replaced. Missing folders are not created; a link entry is
// written as a file that holds its target.
class TFilePlace final : public TOutputPlace {
public:
    bool Open(const std::string& Path, const TEntryAttributes& Attributes, const TReporter& Report) override;
    TOutputTarget& Target() override { return target_; }
    void Close(const TReporter& Report) override;
    bool Discard() override { return file_.IsOpen() && RemoveOutputFile(file_, path_); }

private:
    platform::File file_;
    TFileTarget target_{file_};
    TEntryAttributes attributes_;
    std::string path_;
};

// Every entry decoded and dropped.
class TDiscardPlace final : public TOutputPlace {
public:
    bool Open(const std::string&, const TEntryAttributes&, const TReporter&) override { return true; }
    TOutputTarget& Target() override { return target_; }
    void Close(const TReporter&) override {}
    std::unique_ptr<TTakenOutput> TakeOutput() override;

private:
    TDiscardTarget target_;
};

}  // namespace tqzip
