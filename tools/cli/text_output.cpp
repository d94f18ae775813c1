/*
 * Formats the listing and the test lines for an output stream. The listing is the archive's line
 * and comment, a row for each entry from FieldsOf and a closing row from TotalsOf, and the row
 * formats must keep the widths of the printed heading. Names are streamed outside Row, which cuts
 * its text at a fixed length, so a long name stays whole.
 */
#include "tools/cli/text_output.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "tools/cli/entry_fields.h"
#include "tools/cli/printable.h"

namespace tqunzip {

namespace {

// Rounds to a whole percent, halves away from zero: 455 gives 46%.
std::string Ratio(int permille) { return std::to_string(static_cast<int>(std::lround(permille / 10.0))) + "%"; }

std::string Row(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Row(const char* format, ...) {
    char line[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

}  // namespace

void WriteArchiveLine(std::ostream& Out, const std::string& Archive) { Out << "Archive:  " << Printable(Archive) << '\n'; }

void WriteComment(std::ostream& Out, const std::string& Comment) {
    if (Comment.empty()) return;
    const std::string shown = PrintableComment(Comment);
    // Dropping carriage returns cannot empty the text, since the newline after them stays, so
    // back() has a character to read.
    Out << shown << (shown.back() == '\n' ? "" : "\n");
}

void WriteListing(std::ostream& Out, const std::string& Archive, const std::string& Comment,
                  const std::vector<TReportedEntry>& Entries) {
    WriteArchiveLine(Out, Archive);
    WriteComment(Out, Comment);
    Out << "    Length  Method           Size  Cmpr    Date    Time   CRC-32   Name\n"
        << "----------  ------------ ---------- ---- ---------- ----- --------  ----\n";
    for (const TReportedEntry& e : Entries) {
        const TEntryFields f = FieldsOf(e.Header);
        Out << Row("%10u  %-12s %10u %4s %s %.5s %s  ", f.Size, f.Method.c_str(), f.CompressedSize,
                   Ratio(f.RatioPermille).c_str(), f.Date.c_str(), f.Time.c_str(), f.Crc32.c_str())
            << Printable(e.Name) << '\n';
    }
    const TTotals t = TotalsOf(Entries);
    // The 15 blanks cover the method column with its gaps (2 + 12 + 1), which puts the compressed
    // total under its heading.
    Out << "----------               ---------- ----                            -------\n"
        << Row("%10llu               %10llu %4s                            ", static_cast<unsigned long long>(t.Size),
               static_cast<unsigned long long>(t.CompressedSize), Ratio(t.RatioPermille).c_str())
        << Entries.size() << (Entries.size() == 1 ? " file\n" : " files\n");
}

void WriteTestLine(std::ostream& Out, const TReportedEntry& Entry) {
    const std::string name = Printable(Entry.Name);
    Out << "    testing: " << name;
    // Columns count characters, not the bytes of their UTF-8.
    std::size_t width = 0;
    for (const char c : name) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // Results line up for names of up to 23 characters: 8 characters get 17 spaces, 23 or more get
    // two.
    Out << std::string(width < 24 ? 24 - width : 1, ' ') << ' ' << ResultOf(Entry) << '\n' << std::flush;
}

}  // namespace tqunzip
