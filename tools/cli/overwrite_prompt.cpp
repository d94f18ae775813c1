/*
 * Decides whether an existing file is replaced, by a fixed policy or by asking. The call operator
 * answers at once when the policy is settled; otherwise it calls Ask, or reports and keeps the
 * file when no one can answer. Ask may change policy_ or interactive_, so one reply can settle all
 * later files, and Talks follows policy_.
 */
#include "tools/cli/overwrite_prompt.h"

#include "tools/cli/printable.h"

namespace tqunzip {

using tqzip::TExistingFile;

TOverwritePrompt::TOverwritePrompt(TOverwrite Policy, bool Interactive, std::istream& In, std::ostream& Out,
                                   std::function<void(const std::string&)> ReportKept,
                                   std::function<void()> BeforeAsking)
    : policy_(Policy),
      interactive_(Interactive),
      in_(In),
      out_(Out),
      reportKept_(std::move(ReportKept)),
      beforeAsking_(std::move(BeforeAsking)) {}

TExistingFile TOverwritePrompt::operator()(const std::string& Path) {
    switch (policy_) {
        case TOverwrite::Always: return TExistingFile::Replace;
        case TOverwrite::Never: return TExistingFile::Keep;
        case TOverwrite::Ask: break;
    }
    if (interactive_) return Ask(Path);
    reportKept_(Path);
    return TExistingFile::Keep;
}

TExistingFile TOverwritePrompt::Ask(const std::string& path) {
    if (beforeAsking_) beforeAsking_();
    for (;;) {
        out_ << "replace " << Printable(path) << "? [y]es, [n]o, [A]ll, [N]one: " << std::flush;
        std::string answer;
        if (!std::getline(in_, answer)) {
            // No one is there to answer any more: this file and every later
            // one are kept and reported, as without a terminal.
            out_ << '\n';
            // policy_ stays at Ask, so Talks remains true: later files are still reported.
            interactive_ = false;
            reportKept_(path);
            return TExistingFile::Keep;
        }
        // Only the first character counts, so "yes" works. Case matters for n and N but not for y,
        // and an empty line is invalid and asked again.
        const char c = answer.empty() ? '\0' : answer[0];
        if (c == 'y' || c == 'Y') return TExistingFile::Replace;
        if (c == 'n') return TExistingFile::Keep;
        if (c == 'A') {
            policy_ = TOverwrite::Always;
            return TExistingFile::Replace;
        }
        if (c == 'N') {
            policy_ = TOverwrite::Never;
            return TExistingFile::Keep;
        }
        out_ << "error: invalid response [" << Printable(answer) << "]\n";
    }
}

}  // namespace tqunzip
