/*
 * Writes the report of a listing or a test by hand as one JSON object. WriteJson prints the
 * heading fields, has WriteEntry print each entry, then adds the totals and the messages of the
 * run. Variable text passes through JsonString, which adds the quotes itself, so callers must not.
 */
#include "tools/cli/json_output.h"

#include <cstdio>

#include "tools/cli/entry_fields.h"
#include "tools/cli/printable.h"
#include "unzip/walk/entry_names.h"

namespace tqunzip {

namespace {

// Tenths of a percent become a percentage with one decimal: 427 gives "42.7". It is written
// without quotes, as a JSON number. The buffer holds any int, at most 12 characters and the zero.
std::string Permille(int permille) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", permille / 10.0);
    return text;
}

std::string StringArray(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t k = 0; k < texts.size(); ++k) out += (k ? ", " : "") + JsonString(texts[k]);
    return out + "]";
}

void WriteEntry(std::ostream& out, const TReportedEntry& e, bool tested) {
    const TEntryFields f = FieldsOf(e.Header);
    out << "{\"name\": " << JsonString(e.Name) << ", \"folder\": " << (e.Folder ? "true" : "false")
        << ", \"size\": " << f.Size << ", \"compressed_size\": " << f.CompressedSize
        << ", \"ratio_percent\": " << Permille(f.RatioPermille) << ", \"method\": " << e.Header.Method
        << ", \"method_label\": " << JsonString(f.Method) << ", \"flags\": " << e.Header.Flags
        << ", \"date\": " << JsonString(f.Date) << ", \"time\": " << JsonString(f.Time)
        << ", \"crc32\": " << JsonString(f.Crc32)
        << ", \"comment\": " << JsonString(e.Central ? CommentAsUtf8(e.Central->Comment) : std::string());
    // A listing has no result to give, so these two keys are absent from it rather than empty.
    if (tested) out << ", \"result\": " << JsonString(ResultOf(e)) << ", \"status\": " << e.Status;
    out << ", \"messages\": " << StringArray(e.Messages) << "}";
}

}  // namespace

std::string JsonString(const std::string& Text) {
    std::string out = "\"";
    for (std::size_t k = 0; k < Text.size();) {
        const auto c = static_cast<unsigned char>(Text[k]);
        const std::size_t n = tqzip::Utf8CharacterLength(Text, k);
        if (n == 0) {
            out += "\\ufffd";
            ++k;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out.append(Text, k, n);
        }
        k += n;
    }
    return out + "\"";
}

void WriteJson(std::ostream& Out, const std::string& Archive, const std::string& Comment, const TRunReport& Report,
               bool Tested) {
    const std::vector<TReportedEntry>& entries = Report.Entries();
    Out << "{\n  \"archive\": " << JsonString(Archive) << ",\n  \"mode\": " << (Tested ? "\"test\"" : "\"list\"")
        << ",\n  \"comment\": " << JsonString(CommentAsUtf8(Comment))
        << ",\n  \"entries\": [";
    for (std::size_t k = 0; k < entries.size(); ++k) {
        Out << (k ? ",\n    " : "\n    ");
        WriteEntry(Out, entries[k], Tested);
    }
    const TTotals t = TotalsOf(entries);
    // An empty list closes on the same line, as "[]".
    Out << (entries.empty() ? "],\n" : "\n  ],\n") << "  \"totals\": {\"entries\": " << entries.size()
        << ", \"size\": " << t.Size << ", \"compressed_size\": " << t.CompressedSize
        << ", \"ratio_percent\": " << Permille(t.RatioPermille);
    if (Tested) {
        std::size_t failed = 0;
        // Each nonzero status adds one, so entries with a mere warning also count under
        // "with_problems".
        for (const TReportedEntry& e : entries) failed += e.Status != 0;
        Out << ", \"ok\": " << entries.size() - failed << ", \"with_problems\": " << failed;
    }
    Out << "},\n  \"messages\": " << StringArray(Report.RunMessages()) << ",\n  \"status\": " << Report.Status()
        << "\n}\n";
}

}  // namespace tqunzip
