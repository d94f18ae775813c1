// What tqunzip does with a file that exists already: -o replaces it, -n
// keeps it; otherwise a terminal is asked, as unzip asks,
//
//   replace NAME? [y]es, [n]o, [A]ll, [N]one:
//
// and where no one can answer (standard input or standard error is not a
// terminal, or the input ends) the file is kept and reported.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "tools/cli/arguments.h"
#include "tools/cli/folder_place.h"

namespace tqunzip {

class TOverwritePrompt {
public:
    // Interactive: a person can answer on In. ReportKept reports a file kept
    // without anyone choosing so; BeforeAsking runs before the question is
    // written (the progress bar erases its line).
    TOverwritePrompt(TOverwrite Policy, bool Interactive, std::istream& In, std::ostream& Out,
                     std::function<void(const std::string& Path)> ReportKept, std::function<void()> BeforeAsking);

    tqzip::TExistingFile operator()(const std::string& Path);
    // Whether a question asked now may talk: ask, or report a kept file.
    bool Talks() const { return policy_ == TOverwrite::Ask; }

private:
    tqzip::TExistingFile Ask(const std::string& path);

    TOverwrite policy_;
    bool interactive_;
    std::istream& in_;
    std::ostream& out_;
    std::function<void(const std::string&)> reportKept_;
    std::function<void()> beforeAsking_;
};

}  // namespace tqunzip
