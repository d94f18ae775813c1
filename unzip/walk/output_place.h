// Where the walk puts the output of each entry it extracts: files in the
// destination folder, or nowhere (only the CRC check is wanted). The
// command line's places are folder_place.h and pipe_place.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file.h"
#include "unzip/decode/output_target.h"
#include "unzip/messages/messages.h"

namespace tqzip {

class TOutputPlace {
public:
    virtual ~TOutputPlace() = default;
    // Opens the output of an entry at Path (the destination folder and the
    // entry's name). True when the entry is to be decoded into Target();
    // false, after its message, when it is to be passed over.
    virtual bool Open(const std::string& Path, const TReporter& Report) = 0;
    virtual TOutputTarget& Target() = 0;
    // Closes the output opened last, giving it the entry's DOS date-time
    // (the date in the high 16 bits).
    virtual void Close(uint32_t DosDateTime, const TReporter& Report) = 0;
    // A folder entry at Path (ending in "/"), met only when names are
    // converted: a place that writes files makes the folder; the others
    // have nothing to do.
    virtual void MakeFolder(const std::string&, const TReporter&) {}
};

// Gives an output file the entry's DOS date-time and closes it, reporting a
// failure to close.
void CloseOutputFile(platform::File& File, uint32_t DosDateTime, const TReporter& Report);

// Each entry into a file of its own, created anew: an existing file of the
// same name is replaced. Missing folders are not created.
class TFilePlace final : public TOutputPlace {
public:
    bool Open(const std::string& Path, const TReporter& Report) override;
    TOutputTarget& Target() override { return target_; }
    void Close(uint32_t DosDateTime, const TReporter& Report) override;

private:
    platform::File file_;
    TFileTarget target_{file_};
};

// Every entry decoded and dropped.
class TDiscardPlace final : public TOutputPlace {
public:
    bool Open(const std::string&, const TReporter&) override { return true; }
    TOutputTarget& Target() override { return target_; }
    void Close(uint32_t, const TReporter&) override {}

private:
    TDiscardTarget target_;
};

}  // namespace tqzip
