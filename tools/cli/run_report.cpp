#include "tools/cli/run_report.h"

#include "tools/cli/exit_status.h"
#include "tools/cli/printable.h"

namespace tqunzip {

namespace {

// Messages about the archive's directory, reported before its first entry:
// they belong to the run, not to that entry, which is tested or extracted
// like the others.
bool IsArchiveMessage(tqzip::TMessageId Id) {
    using tqzip::TMessageId;
    return Id == TMessageId::NoCentralDirectory || Id == TMessageId::ExtraBytes || Id == TMessageId::EmptyArchive;
}

// Text as printed: each line with its control bytes shown, so that a
// message's own line breaks stay and no byte of a name reaches the terminal
// raw.
std::string PrintableLines(const std::string& text) {
    std::string lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        lines += Printable(text.substr(from, end - from)) + '\n';
    return lines + Printable(text.substr(from));
}

}  // namespace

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
    } else if (IsArchiveMessage(Message.Id)) {
        runMessages_.push_back(text);
    } else {
        pending_.push_back({text, StatusOf(Message.Id)});
    }
    RaiseStatus(StatusOf(Message.Id));
    if (quiet_) return;
    if (bar_) bar_->Erase();
    err_ << PrintableLines(text) << '\n' << std::flush;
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
