#include "tools/cli/command.h"

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "platform/error.h"
#include "platform/file.h"
#include "tools/cli/archive_lookup.h"
#include "tools/cli/archive_summary.h"
#include "tools/cli/arguments.h"
#include "tools/cli/exit_status.h"
#include "tools/cli/folder_place.h"
#include "tools/cli/freshness.h"
#include "tools/cli/json_output.h"
#include "tools/cli/overwrite_prompt.h"
#include "tools/cli/pipe_place.h"
#include "tools/cli/progress_bar.h"
#include "tools/cli/run_report.h"
#include "tools/cli/text_lines.h"
#include "tools/cli/text_output.h"
#include "unzip/walk/cancellation.h"
#include "unzip/walk/extraction_run.h"
#include "unzip/walk/member_selection.h"

namespace tqunzip {

namespace {

// The cores this process may run on: under taskset, a cgroup's cpuset or a
// container's limits that is fewer than the machine has, which is all that
// hardware_concurrency counts.
unsigned UsableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return std::max(1u, std::thread::hardware_concurrency());
}

using tqzip::TMessageId;

// The process's file mode creation mask, which can only be read by setting
// it: it is set back at once.
uint32_t ProcessUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The prefix of every output path: the destination with a "/" after it,
// or nothing for the current folder.
std::string DestDirOf(const std::optional<std::string>& destination) {
    if (!destination) return {};
    return destination->back() == '/' ? *destination : *destination + "/";
}

// What the archives of one run share: the progress bar, the question
// about existing files (an answer of All or None holds for the archives
// after it too) and the report of the archive at hand.
struct TRunShared {
    TLanguage Language;
    TProgressBar& Bar;
    bool DrawProgress;
    bool SeveralArchives;
    const std::atomic<bool>& Cancel;
    TOverwritePrompt* Prompt = nullptr;
    TRunReport* Report = nullptr;
};

// Runs the walk that the mode asks for, through the places and filters
// that the options choose.
void Walk(const TArguments& a, tqzip::TExtractRequest& request, TRunShared& run) {
    if (a.Mode == TMode::List || a.Mode == TMode::Comment) {
        tqzip::RunListing(request);
        return;
    }
    uint32_t entryTime = 0;  // the DOS date-time of the entry at hand, for -u and -f
    tqzip::TWriteCheck fresh;
    if (a.Freshness != TFreshness::All)
        fresh = [&](std::optional<std::time_t> fileTime) { return EntryWanted(a.Freshness, entryTime, fileTime); };
    tqzip::TFolderPlace folders(
        request.DestDir, [&](const std::string& path) { return (*run.Prompt)(path); }, fresh,
        [&] { return run.Prompt->Talks(); });
    tqzip::TPipePlace pipe(STDOUT_FILENO, run.Cancel);
    tqzip::TDiscardPlace discard;
    tqzip::TOutputPlace* place = a.Mode == TMode::Test ? static_cast<tqzip::TOutputPlace*>(&discard)
                                 : a.Mode == TMode::Pipe ? static_cast<tqzip::TOutputPlace*>(&pipe)
                                                         : &folders;
    TTextPlace text(*place);
    if (a.Text && a.Mode != TMode::Test) place = &text;
    request.Options.EntryRead = [&](const tqzip::TWalkedEntry& e) {
        entryTime = static_cast<uint32_t>(e.Header.ModDate) << 16 | e.Header.ModTime;
        text.EntryStarted(e);
    };
    request.Place = place;
    if (a.Mode == TMode::Extract && !request.DestDir.empty() && !tqzip::MakeDestination(request.DestDir, request.Report))
        return;
    tqzip::RunExtraction(request);
    if (a.Mode == TMode::Extract) folders.FinishFolders();
}

// The walk, with a failure that ends it reported like any other message.
// True when it was cancelled, which it has said itself.
bool WalkReportingFailure(const TArguments& a, tqzip::TExtractRequest& request, TRunReport& report, TRunShared& run) {
    bool cancelled = false;
    try {
        Walk(a, request, run);
    } catch (const tqzip::ERunCancelled&) {
        cancelled = true;
    } catch (const platform::EInOutError& e) {
        if (e.Code == platform::io::DiskFull) report.Report({TMessageId::DiskFull});
        else report.Report({TMessageId::RunEnded, e.what(), {}, e.Code});
    } catch (const std::exception& e) {
        report.Report({TMessageId::RunEnded, e.what()});
    }
    run.Bar.Erase();
    return cancelled;
}

void ReportUnmatched(const tqzip::TMemberSelection& selection, TRunReport& report) {
    for (const std::string& pattern : selection.UnmatchedIncludes()) report.Report({TMessageId::NotMatched, pattern});
    for (const std::string& pattern : selection.UnmatchedExcludes())
        report.Report({TMessageId::ExcludedNotMatched, pattern});
    if (selection.HasIncludes() && report.Entries().empty()) report.RaiseStatus(status::NothingMatched);
}

// An archive whose every entry tested well passes, also after a warning
// about the archive as a whole (bytes before it, no usable directory), as
// unzip has it.
void WriteTestSummary(const std::string& archive, const TRunReport& report) {
    std::size_t failed = 0;
    for (const TReportedEntry& e : report.Entries()) failed += e.Status != status::Ok;
    const tqzip::TMessage summary =
        failed == 0 && report.Status() <= status::Warning
            ? tqzip::TMessage{TMessageId::TestPassed, archive}
            : tqzip::TMessage{TMessageId::TestFailed, archive, {}, static_cast<uint32_t>(failed),
                              static_cast<uint32_t>(report.Entries().size())};
    std::cout << MessageText(summary, report.Language()) << '\n';
}

// Whether an archive's output on standard output starts with its
// "Archive:" line: a listing's and a test's always, and an extraction's
// when there are several archives (unless quiet); a pipe's and JSON never.
bool NamesArchive(const TArguments& a, bool severalArchives) {
    if (a.Json || a.Mode == TMode::Pipe) return false;
    if (a.Mode == TMode::List || a.Mode == TMode::Comment) return true;
    return !a.Quiet && (a.Mode == TMode::Test || severalArchives);
}

// One archive's run; gives its exit status.
int RunArchive(const TArguments& a, const std::string& archive, TRunShared& run) {
    TRunReport report(run.Language, a.Quiet, std::cerr, run.DrawProgress ? &run.Bar : nullptr);
    run.Report = &report;
    tqzip::TMemberSelection selection(a.Members, a.Excludes);
    const tqzip::TConvertedNaming naming(a.JunkPaths ? tqzip::TOutputFolders::Junked : tqzip::TOutputFolders::Kept,
                                         a.LowercaseDosNames ? tqzip::TNameCase::LowercaseFromDos
                                                             : tqzip::TNameCase::AsStored);
    tqzip::TExtractRequest request;
    request.ArchivePath = archive;
    request.ArchiveName = archive;
    request.DestDir = DestDirOf(a.Destination);
    request.Options.LaterMethods = true;
    request.Options.CentralDirectory = true;
    request.Options.RestoreAttributes = true;
    request.Options.Umask = ProcessUmask();
    // A pipe's bytes and -a's conversion go in order anyway.
    const bool threads = (a.Mode == TMode::Extract && !a.Text) || a.Mode == TMode::Test;
    if (threads) request.Options.Workers = a.Jobs != 0 ? a.Jobs : UsableCores();
    request.Options.Cancel = &run.Cancel;
    request.Selector = &selection;
    request.Naming = &naming;
    request.Options.EntryStarted = [&](const tqzip::TWalkedEntry& e) { report.EntryStarted(e); };
    request.Options.EntryDone = [&](const tqzip::TWalkedEntry& e) { report.EntryDone(e); };
    request.Report = [&](const tqzip::TMessage& m) { report.Report(m); };
    if (run.DrawProgress) request.Progress = [&](int16_t percent) { run.Bar.Show(percent); };

    const bool textTest = a.Mode == TMode::Test && !a.Json;
    if (a.Mode != TMode::List && NamesArchive(a, run.SeveralArchives)) WriteArchiveLine(std::cout, archive);
    if (textTest && !a.Quiet) report.OnEntryDone = [](const TReportedEntry& e) { WriteTestLine(std::cout, e); };
    // The comment opens a test, an extraction or -z as soon as it is read.
    std::string comment;
    const bool commentFirst =
        !a.Json && (a.Mode == TMode::Comment || (!a.Quiet && (a.Mode == TMode::Test || a.Mode == TMode::Extract)));
    request.Options.DirectoryRead = [&](const tqzip::TCentralDirectory& d) {
        comment = d.Comment;
        if (commentFirst) WriteComment(std::cout, comment);
    };
    // A cancelled run never came to the entries that unmatched patterns
    // might have matched, and sums up nothing but in JSON.
    const bool cancelled = WalkReportingFailure(a, request, report, run);
    if (!cancelled) ReportUnmatched(selection, report);

    if (a.Json) WriteJson(std::cout, archive, comment, report, a.Mode == TMode::Test);
    else if (!cancelled && a.Mode == TMode::List) WriteListing(std::cout, archive, comment, report.Entries(), a.Verbose);
    else if (!cancelled && textTest) WriteTestSummary(archive, report);
    std::cout << std::flush;
    run.Report = nullptr;
    return report.Status();
}

}  // namespace

int RunCommand(const std::vector<std::string>& Words, TLanguage Language, TTerminals Terminals,
               const std::atomic<bool>& Cancel) {
    if (Words.empty()) {
        std::cout << UsageText;
        return status::Ok;
    }
    const TParsedArguments parsed = ParseArguments(Words);
    if (!parsed.Error.empty()) {
        std::cerr << "tqunzip: " << parsed.Error << "\nTry 'tqunzip --help'.\n";
        return status::BadOptions;
    }
    const TArguments& a = parsed.Arguments;
    if (a.Help) {
        std::cout << UsageText;
        return status::Ok;
    }
    if (a.Version) {
        std::cout << "tqunzip " TQUNZIP_VERSION "\n";
        return status::Ok;
    }

    const std::vector<std::string> archives = FindArchives(a.Archive);
    if (archives.empty()) {
        TRunReport report(Language, a.Quiet, std::cerr, nullptr);
        report.Report({TMessageId::ArchiveNotFound, a.Archive});
        return report.Status();
    }
    TProgressBar bar(std::cerr);
    TRunShared run{Language, bar,
                   !a.Quiet && Terminals.Error && a.Mode != TMode::List && a.Mode != TMode::Comment,
                   archives.size() > 1, Cancel};
    // A question given up for Ctrl+C keeps its file without a word: the
    // run is ending.
    TOverwritePrompt prompt(
        a.Overwrite, Terminals.Input && Terminals.Error, std::cin, std::cerr,
        [&](const std::string& path) {
            if (!Cancel.load()) run.Report->Report({TMessageId::FileKept, path});
        },
        [&] { bar.Erase(); });
    run.Prompt = &prompt;

    std::vector<int> statuses;
    int status = status::Ok;
    for (const std::string& archive : archives) {
        // An empty line between the archives' texts, as unzip writes them.
        if (!statuses.empty() && NamesArchive(a, run.SeveralArchives)) std::cout << '\n';
        statuses.push_back(RunArchive(a, archive, run));
        status = WorseArchiveStatus(status, statuses.back());
        // A cancelled archive ends the run, without the closing lines.
        if (statuses.back() == status::Aborted) return status::Aborted;
    }
    // The closing lines go where the archives' own lines went: a test's to
    // standard output, the others' messages to standard error; a pipe's
    // output and JSON Lines hold nothing else.
    if (run.SeveralArchives && a.Mode != TMode::Pipe && !a.Json)
        WriteArchiveSummary(a.Mode == TMode::Test ? std::cout : std::cerr, statuses, Language);
    return status;
}

}  // namespace tqunzip
