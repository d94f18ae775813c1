#include "tools/cli/run_report.h"

#include "tools/cli/exit_status.h"
#include "tools/cli/printable.h"

namespace tqunzip {

TRunReport::TRunReport(TLanguage Language, bool Quiet, std::ostream& Err, TProgressBar* Bar)
    : language_(Language), quiet_(Quiet), err_(Err), bar_(Bar) {}

void TRunReport::Report(const tqzip::TMessage& Message) {
    std::string text = MessageText(Message, language_);
    if (inEntry_) {
        TReportedEntry& entry = entries_.back();
        // The file-system messages and the decoders' own say nothing of
        // the entry; the others name it already.
        if (text.find(entry.Name) == std::string::npos) text = entry.Name + ": " + text;
        entry.Messages.push_back(text);
        entry.Status = WorseStatus(entry.Status, StatusOf(Message.Id));
    } else {
        pending_.push_back({text, StatusOf(Message.Id)});
    }
    RaiseStatus(StatusOf(Message.Id));
    if (quiet_) return;
    if (bar_) bar_->Erase();
    err_ << Printable(text) << '\n' << std::flush;
}

void TRunReport::EntryStarted(const tqzip::TWalkedEntry& Entry) {
    if (!Entry.Selected) {
        for (const Pending& p : pending_) runMessages_.push_back(p.Text);
        pending_.clear();
        return;
    }
    // The header's messages were reported before the entry was known; they
    // are its own all the same.
    TReportedEntry entry{Entry.Header, Entry.Name, Entry.Folder, {}, status::Ok, std::nullopt};
    if (Entry.Central) entry.Central = *Entry.Central;
    for (const Pending& p : pending_) {
        entry.Messages.push_back(p.Text);
        entry.Status = WorseStatus(entry.Status, p.Status);
    }
    pending_.clear();
    entries_.push_back(std::move(entry));
    inEntry_ = true;
    if (bar_) bar_->Start(Entry.Name);
}

void TRunReport::EntryDone(const tqzip::TWalkedEntry& Entry) {
    if (!Entry.Selected) return;
    inEntry_ = false;
    if (bar_) bar_->Erase();
    if (OnEntryDone) OnEntryDone(entries_.back());
}

void TRunReport::RaiseStatus(int Status) { status_ = WorseStatus(status_, Status); }

std::vector<std::string> TRunReport::RunMessages() const {
    std::vector<std::string> messages = runMessages_;
    for (const Pending& p : pending_) messages.push_back(p.Text);
    return messages;
}

}  // namespace tqunzip
