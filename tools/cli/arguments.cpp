/*
 * Turns the command's words into a TArguments or an error text, and holds the help text. Parser
 * makes one pass from left to right: Parse hands each word to Option or Operand, and Option passes
 * a bundle of single letters on to Letters. Handlers share the index next_, so an option that
 * needs a value takes the following word before the loop sees it. A non-empty error_ stops the
 * pass, and Check judges the finished result only when there was no error.
 */
#include "tools/cli/arguments.h"

namespace tqunzip {

// Nothing ties this text to the parser: an option added to Option or Letters has to be described
// here by hand. RunCommand also prints it when no words are given.
const char* const UsageText =
    "usage: tqunzip [OPTIONS] ARCHIVE [MEMBER...] [-x MEMBER...] [-d DIR]\n"
    "Extracts, lists or tests the entries of a ZIP archive. Every PKZIP 1.x\n"
    "method is read: stored, shrunk, reduced (factors 1 to 4) and imploded;\n"
    "and the later deflate, bzip2, LZMA, Zstandard and xz.\n"
    "ARCHIVE is tried as given, then with .zip and .ZIP added; with wildcards\n"
    "(*, ?, [...], quoted) it names every archive it matches, in sorted order.\n"
    "MEMBER patterns (* and ?, without regard to case, \\ and / alike) match\n"
    "whole stored paths; without one, every entry is selected.\n"
    "\n"
    "  -d DIR     extract into DIR, made when missing (default: the current folder)\n"
    "  -x MEMBER  leave out the entries that the following patterns match\n"
    "  -l         list the entries: sizes, ratio, method, date, time, CRC-32\n"
    "  -t         test the entries: decode each, check its CRC-32, write nothing\n"
    "  -p         write the entries' bytes to standard output, nothing else there\n"
    "  -v         list verbosely: -l with each entry's host, version, attributes\n"
    "             and comment\n"
    "  -z         show the archive comment only\n"
    "  --json     with -l or -t: print one JSON document per archive, on one line\n"
    "  -j         junk paths: every file into the destination under its last name;\n"
    "             folder entries make nothing\n"
    "  -u         update: only entries newer than their file, and new files\n"
    "  -f         freshen: only entries newer than a file that exists already\n"
    "  -a         text entries with CR LF line ends written with LF\n"
    "  -C         match MEMBER patterns without regard to case (always done)\n"
    "  -L         make the names of entries from MS-DOS lowercase\n"
    "  -o         overwrite existing files without asking\n"
    "  -n         never overwrite existing files\n"
    "  -q         quiet: no messages, no progress bar\n"
    "  --jobs N   decode N entries at once (default: one per usable core);\n"
    "             --jobs 1 decodes one after another. Not -j N: -j junks paths\n"
    "  -h, --help show this text;  --version  show the version\n"
    "\n"
    "Without -o or -n an existing file is asked about when standard input and\n"
    "standard error are a terminal, and kept and reported otherwise; so is one\n"
    "that -u or -f would replace.\n"
    "Messages are in Czech when LC_ALL, LC_MESSAGES or LANG (the first one set)\n"
    "starts with \"cs\", in English otherwise.\n"
    "\n"
    "Exit status: 0 ok; 1 warnings (entries skipped, e.g. a file kept);\n"
    "2 a damaged archive, a CRC error or a failure that ended the run;\n"
    "9 archive not found; 10 bad options; 11 no entry matched;\n"
    "50 disk full; 80 interrupted (Ctrl+C, SIGTERM, SIGHUP); 81 an entry of an\n"
    "unsupported method, when nothing worse happened. Of several, the first of\n"
    "80, 50, 2, 81, 11, 1 is given; of several archives, the greatest of their\n"
    "statuses, and 80 for an interrupted run.\n";

namespace {

// Reads the words one by one; the state between words is whether the
// options have ended and whether the words are exclusions.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& words) : words_(words) {}

    TParsedArguments Parse() {
        // next_ moves on before the word is handled, so that a handler which takes a value finds
        // it at words_[next_].
        for (next_ = 0; next_ < words_.size() && error_.empty();) {
            const std::string& word = words_[next_++];
            // The "--" is used up here and leaves excluding_ as it was: in "a.zip -x b -- -c" both
            // b and -c are exclusions. A lone "-" is too short for an option and becomes an
            // operand.
            if (!optionsEnded_ && word == "--") optionsEnded_ = true;
            else if (!optionsEnded_ && word.size() > 1 && word[0] == '-') Option(word);
            else Operand(word);
        }
        // Check assigns error_ itself, so running it after a failure could replace the first
        // message.
        if (error_.empty()) Check();
        return {result_, error_};
    }

private:
    void Option(const std::string& word) {
        // Any option ends an exclusion list, so this comes before the letters are read, where an x
        // may start a new one: in "a.zip -x b -q c", b is excluded and c is a member.
        excluding_ = false;
        if (word == "--json") result_.Json = true;
        else if (word == "--jobs") Jobs(next_ < words_.size() ? words_[next_++] : std::string());
        else if (word.rfind("--jobs=", 0) == 0) Jobs(word.substr(7));
        else if (word == "--help") result_.Help = true;
        else if (word == "--version") result_.Version = true;
        else if (word[1] == '-') error_ = "unknown option " + word;
        else Letters(word);
    }

    // A bundle of single-letter options; -d ends it, taking its value.
    void Letters(const std::string& word) {
        // Starts past the dash and stops at the first bad letter, so the message names that one.
        for (std::size_t k = 1; k < word.size() && error_.empty(); ++k) {
            switch (word[k]) {
                case 'l': SetMode(TMode::List); break;
                case 't': SetMode(TMode::Test); break;
                case 'p': SetMode(TMode::Pipe); break;
                case 'z': SetMode(TMode::Comment); break;
                case 'o': SetOverwrite(TOverwrite::Always); break;
                case 'n': SetOverwrite(TOverwrite::Never); break;
                case 'u': SetFreshness(TFreshness::Update); break;
                case 'f': SetFreshness(TFreshness::Freshen); break;
                case 'j': result_.JunkPaths = true; break;
                case 'L': result_.LowercaseDosNames = true; break;
                case 'v':
                    SetMode(TMode::List);
                    result_.Verbose = true;
                    break;
                case 'a': result_.Text = true; break;
                // Names are always matched without regard to case.
                case 'C': break;
                case 'q': result_.Quiet = true; break;
                case 'h': result_.Help = true; break;
                case 'x': excluding_ = true; break;
                case 'd':
                    // In "-qdout" the d is at k = 2 and the folder is "out". When d ends the word,
                    // k + 1 equals its size and substr gives an empty string, which sends
                    // Destination to the next word.
                    Destination(word.substr(k + 1));
                    return;
                default: error_ = std::string("unknown option -") + word[k];
            }
        }
    }

    void Destination(const std::string& attached) {
        // The next word is taken whatever it looks like, even with a leading dash. A later -d
        // replaces an earlier one.
        if (!attached.empty()) result_.Destination = attached;
        else if (next_ < words_.size()) result_.Destination = words_[next_++];
        else error_ = "-d needs a folder";
        // Catches an empty word given as the value. DestDirOf calls back() on the destination,
        // which needs at least one character.
        if (result_.Destination && result_.Destination->empty()) error_ = "-d needs a folder";
    }

    // --jobs N: a whole number of threads from 1 up.
    void Jobs(const std::string& value) {
        unsigned long n = 0;
        // At most four digits are let through, so stoul can neither throw nor overflow: "0008"
        // gives 8, "10000" is refused. A refused value leaves n at 0, the same as a written "0",
        // and one test covers both.
        const bool digits = !value.empty() && value.size() <= 4 && value.find_first_not_of("0123456789") == std::string::npos;
        if (digits) n = std::stoul(value);
        if (n == 0) error_ = "--jobs needs a number of threads, 1 or more";
        else result_.Jobs = static_cast<unsigned>(n);
    }

    void SetMode(TMode mode) {
        // Repeating a mode is allowed, so "-lv" passes, since both letters ask for List; "-lt" is
        // an error.
        if (modeSet_ && result_.Mode != mode) error_ = "-l, -t and -p exclude each other";
        result_.Mode = mode;
        modeSet_ = true;
    }

    void SetOverwrite(TOverwrite overwrite) {
        // Ask doubles as "not chosen yet", because no option sets it; "-oo" passes and "-on" does
        // not.
        if (result_.Overwrite != TOverwrite::Ask && result_.Overwrite != overwrite) error_ = "-o and -n exclude each other";
        result_.Overwrite = overwrite;
    }

    void SetFreshness(TFreshness freshness) {
        // All plays the same part here as Ask does for overwriting.
        if (result_.Freshness != TFreshness::All && result_.Freshness != freshness) error_ = "-u and -f exclude each other";
        result_.Freshness = freshness;
    }

    void Operand(const std::string& word) {
        // The first operand is the archive even after -x: "-x a.zip b" opens a.zip and excludes b.
        if (!archiveSeen_) {
            result_.Archive = word;
            archiveSeen_ = true;
        } else if (excluding_) {
            result_.Excludes.push_back(word);
        } else {
            result_.Members.push_back(word);
        }
    }

    // Holds the rules that need every word read first, as --json may stand before the -l or -t it
    // depends on.
    void Check() {
        // Help and version need no archive, so they pass before the test for one.
        if (result_.Help || result_.Version) return;
        if (!archiveSeen_ || result_.Archive.empty()) error_ = "no archive named";
        else if (result_.Json && result_.Mode != TMode::List && result_.Mode != TMode::Test)
            error_ = "--json goes with -l or -t";
    }

    // A reference, not a copy: the caller's vector has to outlive the Parser and stay unchanged
    // while Parse runs.
    const std::vector<std::string>& words_;
    std::size_t next_ = 0;
    bool optionsEnded_ = false;
    bool excluding_ = false;
    bool modeSet_ = false;
    bool archiveSeen_ = false;
    TArguments result_;
    std::string error_;
};

}  // namespace

TParsedArguments ParseArguments(const std::vector<std::string>& Words) { return Parser(Words).Parse(); }

}  // namespace tqunzip
