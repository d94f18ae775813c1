#include "tools/cli/command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include "platform/error.h"
#include "platform/file.h"
#include "tools/cli/archive_lookup.h"
#include "tools/cli/arguments.h"
#include "tools/cli/exit_status.h"
#include "tools/cli/folder_place.h"
#include "tools/cli/json_output.h"
#include "tools/cli/overwrite_prompt.h"
#include "tools/cli/pipe_place.h"
#include "tools/cli/progress_bar.h"
#include "tools/cli/run_report.h"
#include "tools/cli/text_output.h"
#include "unzip/walk/extraction_run.h"
#include "unzip/walk/member_selection.h"

namespace tqunzip {

namespace {

using tqzip::TMessageId;

// The prefix of every output path: the destination with a "/" after it,
// or nothing for the current folder.
// The process's file mode creation mask, which can only be read by setting
// it: it is set back at once.
uint32_t ProcessUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::string DestDirOf(const std::optional<std::string>& destination) {
    if (!destination) return {};
    return destination->back() == '/' ? *destination : *destination + "/";
}

// Runs the walk that the mode asks for.
void Walk(const TArguments& a, tqzip::TExtractRequest& request, TRunReport& report, TTerminals terminals,
          TProgressBar& bar) {
    switch (a.Mode) {
        case TMode::List:
        case TMode::Comment: tqzip::RunListing(request); return;
        case TMode::Test: {
            tqzip::TDiscardPlace place;
            request.Place = &place;
            tqzip::RunExtraction(request);
            return;
        }
        case TMode::Pipe: {
            tqzip::TPipePlace place(STDOUT_FILENO);
            request.Place = &place;
            tqzip::RunExtraction(request);
            return;
        }
        case TMode::Extract: {
            if (!request.DestDir.empty() && !tqzip::MakeDestination(request.DestDir, request.Report)) return;
            TOverwritePrompt prompt(
                a.Overwrite, terminals.Input && terminals.Error, std::cin, std::cerr,
                [&](const std::string& path) { report.Report({TMessageId::FileKept, path}); }, [&] { bar.Erase(); });
            tqzip::TFolderPlace place(request.DestDir, [&](const std::string& path) { return prompt(path); });
            request.Place = &place;
            tqzip::RunExtraction(request);
            place.FinishFolders();
            return;
        }
    }
}

// The walk, with a failure that ends it reported like any other message.
void WalkReportingFailure(const TArguments& a, tqzip::TExtractRequest& request, TRunReport& report,
                          TTerminals terminals, TProgressBar& bar) {
    try {
        Walk(a, request, report, terminals, bar);
    } catch (const platform::EInOutError& e) {
        if (e.Code == platform::io::DiskFull) report.Report({TMessageId::DiskFull});
        else report.Report({TMessageId::RunEnded, e.what(), {}, e.Code});
    } catch (const std::exception& e) {
        report.Report({TMessageId::RunEnded, e.what()});
    }
    bar.Erase();
}

void ReportUnmatched(const tqzip::TMemberSelection& selection, TRunReport& report) {
    for (const std::string& pattern : selection.UnmatchedIncludes()) report.Report({TMessageId::NotMatched, pattern});
    for (const std::string& pattern : selection.UnmatchedExcludes())
        report.Report({TMessageId::ExcludedNotMatched, pattern});
    if (selection.HasIncludes() && report.Entries().empty()) report.RaiseStatus(status::NothingMatched);
}

void WriteTestSummary(const std::string& archive, const TRunReport& report) {
    std::size_t failed = 0;
    for (const TReportedEntry& e : report.Entries()) failed += e.Status != status::Ok;
    const tqzip::TMessage summary =
        report.Status() == status::Ok
            ? tqzip::TMessage{TMessageId::TestPassed, archive}
            : tqzip::TMessage{TMessageId::TestFailed, archive, {}, static_cast<uint32_t>(failed),
                              static_cast<uint32_t>(report.Entries().size())};
    std::cout << MessageText(summary, report.Language()) << '\n';
}

}  // namespace

int RunCommand(const std::vector<std::string>& Words, TLanguage Language, TTerminals Terminals) {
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

    TProgressBar bar(std::cerr);
    const bool drawProgress = !a.Quiet && Terminals.Error && a.Mode != TMode::List && a.Mode != TMode::Comment;
    TRunReport report(Language, a.Quiet, std::cerr, drawProgress ? &bar : nullptr);
    const std::optional<std::string> archive = FindArchive(a.Archive);
    if (!archive) {
        report.Report({TMessageId::ArchiveNotFound, a.Archive});
        return report.Status();
    }

    tqzip::TMemberSelection selection(a.Members, a.Excludes);
    const tqzip::TConvertedNaming naming;
    tqzip::TExtractRequest request;
    request.ArchivePath = *archive;
    request.ArchiveName = *archive;
    request.DestDir = DestDirOf(a.Destination);
    request.Options.LaterMethods = true;
    request.Options.CentralDirectory = true;
    request.Options.RestoreAttributes = true;
    request.Options.Umask = ProcessUmask();
    request.Selector = &selection;
    request.Naming = &naming;
    request.Options.EntryStarted = [&](const tqzip::TWalkedEntry& e) { report.EntryStarted(e); };
    request.Options.EntryDone = [&](const tqzip::TWalkedEntry& e) { report.EntryDone(e); };
    request.Report = [&](const tqzip::TMessage& m) { report.Report(m); };
    if (drawProgress) request.Progress = [&](int16_t percent) { bar.Show(percent); };

    const bool textTest = a.Mode == TMode::Test && !a.Json;
    if (textTest && !a.Quiet) {
        WriteArchiveLine(std::cout, *archive);
        report.OnEntryDone = [](const TReportedEntry& e) { WriteTestLine(std::cout, e); };
    }
    // The comment opens a test or an extraction, as soon as it is read.
    std::string comment;
    const bool commentFirst = !a.Quiet && !a.Json && (a.Mode == TMode::Test || a.Mode == TMode::Extract);
    request.Options.DirectoryRead = [&](const tqzip::TCentralDirectory& d) {
        comment = d.Comment;
        if (commentFirst) WriteComment(std::cout, comment);
    };
    WalkReportingFailure(a, request, report, Terminals, bar);
    ReportUnmatched(selection, report);

    if (a.Json) WriteJson(std::cout, *archive, comment, report, a.Mode == TMode::Test);
    else if (a.Mode == TMode::List) WriteListing(std::cout, *archive, comment, report.Entries());
    else if (textTest) WriteTestSummary(*archive, report);
    else if (a.Mode == TMode::Comment) {
        WriteArchiveLine(std::cout, *archive);
        WriteComment(std::cout, comment);
    }
    return report.Status();
}

}  // namespace tqunzip
