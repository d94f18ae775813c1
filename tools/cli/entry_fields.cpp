/*
 * Turns what a run recorded about an entry into the texts and numbers that the outputs show.
 * FieldsOf formats one entry, taking sizes from the central directory record when there is one and
 * from the local header otherwise; TotalsOf adds up those same fields, so totals agree with the
 * listed rows. ResultOf words an entry's status.
 */
#include "tools/cli/entry_fields.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "tools/cli/exit_status.h"
#include "unzip/walk/archive_listing.h"

namespace tqunzip {

namespace {

std::string HostName(uint8_t host) {
    static const char* const Names[] = {"MS-DOS", "Amiga",  "OpenVMS", "Unix",  "VM/CMS",   "Atari ST", "OS/2 HPFS",
                                        "Macintosh", "Z-System", "CP/M", "NTFS", "MVS",      "VSE",      "Acorn RISC",
                                        "VFAT",   "alt MVS", "BeOS",   "Tandem", "OS/400",   "OS X"};
    return host < std::size(Names) ? Names[host] : "host " + std::to_string(host);
}

// ls's letters for a Unix mode.
// A local header's size as listed: a record read without the later
// records' rules holds its 32-bit field as signed, which lists unsigned.
uint64_t ListedSize(int64_t size) {
    // A negative size is cut to its low 32 bits: -1 lists as 4294967295.
    return size >= 0 ? static_cast<uint64_t>(size) : static_cast<uint32_t>(size);
}

std::string UnixMode(uint32_t mode) {
    std::string text = "?rwxrwxrwx";
    // The file type sits in the top four bits; a type not named here keeps the "?".
    switch (mode & 0170000) {
        case 0100000: text[0] = '-'; break;
        case 0040000: text[0] = 'd'; break;
        case 0120000: text[0] = 'l'; break;
        default: break;
    }
    // Bit 0 of the loop is the owner's read permission, the highest of the nine. Mode 0100644
    // gives "-rw-r--r--".
    for (int bit = 0; bit < 9; ++bit)
        if ((mode & (1u << (8 - bit))) == 0) text[1 + bit] = '-';
    return text;
}

// The DOS attributes that are set: read-only, hidden, system, folder, archive.
std::string DosAttributes(uint32_t attributes) {
    std::string text;
    // The "?" only fills the place of bit 3, which the loop skips, so that letters and bits line
    // up: 0x21 gives "ra".
    const char* const Letters = "rhs?da";
    for (int bit = 0; bit < 6; ++bit)
        if (bit != 3 && (attributes & (1u << bit)) != 0) text += Letters[bit];
    return text.empty() ? "." : text;
}

}  // namespace

TEntryFields FieldsOf(const TReportedEntry& Entry) {
    const tqzip::TLocalHeader& Header = Entry.Header;
    TEntryFields f;
    f.Size = Entry.Central ? Entry.Central->UncompressedSize : ListedSize(Header.UncompressedSize);
    f.CompressedSize = Entry.Central ? Entry.Central->CompressedSize : ListedSize(Header.CompressedSize);
    f.RatioPermille = tqzip::CompressionPermille(f.Size, f.CompressedSize);
    f.Method = tqzip::MethodLabel(Header);
    char text[16];
    // Year since 1980, month and day take 7, 4 and 5 bits: 0x5821 gives 2024-01-01.
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", 1980u + (Header.ModDate >> 9), (Header.ModDate >> 5) & 0xFu,
                  Header.ModDate & 0x1Fu);
    f.Date = text;
    // Seconds are stored halved, so they come out even.
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", Header.ModTime >> 11, (Header.ModTime >> 5) & 0x3Fu,
                  (Header.ModTime & 0x1Fu) * 2);
    f.Time = text;
    std::snprintf(text, sizeof text, "%08x", Header.Crc32);
    f.Crc32 = text;
    // Host, version and attributes are known only from the central record and keep their defaults
    // without it.
    if (!Entry.Central) return f;
    const tqzip::TCentralRecord& c = *Entry.Central;
    f.Host = HostName(c.Host());
    // The low byte holds the version times ten: 20 gives "2.0".
    const unsigned version = c.VersionMadeBy & 0xFF;
    f.Version = std::to_string(version / 10) + "." + std::to_string(version % 10);
    // The high half holds the Unix mode; when it is zero, the DOS attributes are shown even for
    // other hosts.
    const uint32_t mode = c.ExternalAttributes >> 16;
    f.Attributes = !tqzip::IsDosLikeHost(c.Host()) && mode != 0 ? UnixMode(mode) : DosAttributes(c.ExternalAttributes);
    return f;
}

TTotals TotalsOf(const std::vector<TReportedEntry>& Entries) {
    TTotals t;
    for (const TReportedEntry& e : Entries) {
        const TEntryFields f = FieldsOf(e);
        t.Size += f.Size;
        t.CompressedSize += f.CompressedSize;
    }
    // The ratio comes from the sums, not from averaging the entries: 200 bytes packed into 50 give
    // 750. A zero total size keeps the default, avoiding a division by zero.
    if (t.Size > 0)
        t.RatioPermille = static_cast<int>(
            std::lround(1000.0 * (1.0 - static_cast<double>(t.CompressedSize) / static_cast<double>(t.Size))));
    return t;
}

std::string ResultOf(const TReportedEntry& Entry) {
    if (Entry.Status == status::Ok) return "OK";
    if (Entry.Status == status::Warning || Entry.Status == status::Unsupported) return "skipped";
    return "error";
}

}  // namespace tqunzip
