// What a run reported and walked, gathered for tqunzip's output: every
// message is printed on standard error as it comes (unless quiet) and kept
// with the entry it belongs to; every selected entry is kept with its
// header; the run's exit status follows the messages.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/cli/language.h"
#include "tools/cli/progress_bar.h"
#include "unzip/walk/extract_options.h"

namespace tqunzip {

struct TReportedEntry {
    tqzip::TLocalHeader Header;
    std::string Name;                   // converted: UTF-8 with "/" between folders
    bool Folder = false;
    std::vector<std::string> Messages;  // its header's messages and its own
    int Status = 0;                     // the worst status of its messages
    std::optional<tqzip::TCentralRecord> Central;  // its central record, when the archive has a directory
};

class TRunReport {
public:
    // Bar, when given, is erased before a message is printed.
    TRunReport(TLanguage Language, bool Quiet, std::ostream& Err, TProgressBar* Bar);

    // The core's reporter. A message reported while an entry is handled
    // and not naming it already is printed after the entry's name.
    void Report(const tqzip::TMessage& Message);
    // The options' entry handlers.
    void EntryStarted(const tqzip::TWalkedEntry& Entry);
    void EntryDone(const tqzip::TWalkedEntry& Entry);
    // Called with each selected entry once it is done.
    std::function<void(const TReportedEntry&)> OnEntryDone;

    const std::vector<TReportedEntry>& Entries() const { return entries_; }
    // Messages that belong to no selected entry: a passed-over entry's
    // header, the end of the archive, the run as a whole. Complete once the
    // walk has ended.
    std::vector<std::string> RunMessages() const;
    int Status() const { return status_; }
    void RaiseStatus(int Status);
    TLanguage Language() const { return language_; }

private:
    TLanguage language_;
    bool quiet_;
    std::ostream& err_;
    TProgressBar* bar_;
    std::vector<TReportedEntry> entries_;
    bool inEntry_ = false;                 // a selected entry is being handled: entries_.back()
    struct Pending {
        std::string Text;
        int Status;
    };
    std::vector<Pending> pending_;          // messages since the last entry was done
    std::vector<std::string> runMessages_;
    int status_ = 0;
};

}  // namespace tqunzip
