/*
 * Converts stored names to UTF-8 with "/" between folders, and judges whether a name can be used
 * for output. Both ConvertedName functions choose how to read the bytes, convert them, and replace
 * the backslashes last. Utf8CharacterLength is the one test of well-formed UTF-8, used both to
 * check whole names and to mend names that are only partly well formed. EscapesDestination accepts
 * either separator, while IsFolderName and UnusableName look for "/" alone and so need a converted
 * name.
 */
#include "unzip/walk/entry_names.h"

#include "unzip/decode/crc32.h"
#include "unzip/zip/extra_field.h"
#include "unzip/zip/format.h"
#include "unzip/zip/little_endian.h"

namespace tqzip {

namespace {

// Code page 437's characters for the bytes 0x80 to 0xFF, as Unicode code points.
constexpr char32_t Cp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xC8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xD8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 0xE8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
};

// The longest name a file or folder of this system may have, in bytes.
constexpr std::size_t MaxPartLength = 255;

// Writes at most three bytes, enough for code points below 0x10000, which covers the whole table
// above. 0x00E9 becomes C3 A9, and 0x2592 becomes E2 96 92.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The byte must come in unsigned: a negative char would give an index outside the table's 128
// places.
void AppendCp437(std::string& out, unsigned char b) { AppendUtf8(out, b < 0x80 ? b : Cp437High[b - 0x80]); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

constexpr uint16_t UnicodePathId = 0x7075;

// Well-formed UTF-8 kept; a byte that starts no well-formed character taken
// as code page 437, so the result is always UTF-8.
std::string Utf8Kept(const std::string& Stored) {
    std::string out;
    for (std::size_t k = 0; k < Stored.size();) {
        const std::size_t n = Utf8CharacterLength(Stored, k);
        if (n == 0) {
            // Only one byte is given up, so a good character right after a bad byte is still
            // found.
            AppendCp437(out, static_cast<unsigned char>(Stored[k++]));
        } else {
            out.append(Stored, k, n);
            k += n;
        }
    }
    return out;
}

// Replacing single bytes is enough in UTF-8, because the bytes of a longer character are all 0x80
// or above and cannot be mistaken for a backslash.
std::string WithSlashes(std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

}  // namespace

std::string Cp437ToUtf8(const std::string& Name) {
    std::string out;
    for (const char c : Name) AppendCp437(out, static_cast<unsigned char>(c));
    return out;
}

std::string ConvertedName(const std::string& Stored, uint16_t Flags) {
    return WithSlashes(Flags & flag::Utf8Name ? Utf8Kept(Stored) : Cp437ToUtf8(Stored));
}

std::string ConvertedName(const TCentralRecord& Central) {
    // The order matters: a matching Unicode Path field wins over the flag, and the flag over the
    // guess by host. The field's name still passes through Utf8Kept, since a matching CRC-32
    // vouches for the stored name and not for the field's own bytes.
    if (const auto unicode = UnicodePathName(Central.ExtraField, Central.Name)) return WithSlashes(Utf8Kept(*unicode));
    if (Central.Flags & flag::Utf8Name) return ConvertedName(Central.Name, Central.Flags);
    if (!IsDosLikeHost(Central.Host()) && IsWellFormedUtf8(Central.Name)) return WithSlashes(Central.Name);
    return WithSlashes(Cp437ToUtf8(Central.Name));
}

std::optional<std::string> UnicodePathName(const std::string& Extra, const std::string& Stored) {
    const std::string field = ExtraBlock(Extra, UnicodePathId);
    // The version byte and the CRC-32 take five bytes, so this length test must come before the
    // reads below. A field of exactly five bytes gives an empty name.
    if (field.size() < 5 || field[0] != 1) return std::nullopt;
    const auto* bytes = reinterpret_cast<const uint8_t*>(field.data());
    // CRC-32 starts from all ones and is inverted at the end. A field that was made for a
    // different stored name fails the comparison.
    const uint32_t crc = ~CrcUpdateBlock(0xFFFFFFFF, reinterpret_cast<const uint8_t*>(Stored.data()), Stored.size());
    if (LittleEndian32(bytes + 1) != crc) return std::nullopt;
    return field.substr(5);
}

// At must be below S.size(), as it is in the loops that call this. The first byte gives the
// length, and the rest are checked against it.
std::size_t Utf8CharacterLength(const std::string& S, std::size_t At) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(S[At + k]); };
    const unsigned char b = byte(0);
    std::size_t n;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (b < 0x80) return 1;
    // C0 and C1 could only start overlong forms, and 80 to BF only continue a character, so none
    // of them starts one.
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) n = 3;
    else if (b >= 0xF0 && b <= 0xF4) n = 4;
    else return 0;
    // These four first bytes narrow the second: E0 and F0 to shut out overlong forms, ED to shut
    // out the surrogates D800 to DFFF, and F4 to stop at U+10FFFF.
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
    // The length is compared first, so that byte(1) and the loop below stay inside S.
    if (At + n > S.size() || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if ((byte(k) & 0xC0) != 0x80) return 0;
    return n;
}

bool IsWellFormedUtf8(const std::string& S) {
    for (std::size_t k = 0; k < S.size();) {
        const std::size_t n = Utf8CharacterLength(S, k);
        if (n == 0) return false;
        k += n;
    }
    return true;
}

bool IsFolderName(const std::string& Name) { return !Name.empty() && Name.back() == '/'; }

bool EscapesDestination(const std::string& Name) {
    if (Name.empty()) return false;
    if (IsSeparator(Name[0])) return true;
    if (Name.size() >= 2 && Name[1] == ':') return true;
    std::size_t start = 0;
    // Walks the segments between separators. "a/.." is caught at its last segment, which ends at
    // the end of the name; "a/..b" passes, because that segment has three characters.
    while (start <= Name.size()) {
        std::size_t end = start;
        while (end < Name.size() && !IsSeparator(Name[end])) ++end;
        if (end - start == 2 && Name.compare(start, 2, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

bool UnusableName(const std::string& Name, bool CutShort) {
    if (CutShort || Name.empty() || Name.find('\0') != std::string::npos) return true;
    // Each part before a "/" is measured here and the one after the last "/" below. 255 bytes pass
    // and 256 do not.
    std::size_t start = 0;
    for (std::size_t end; (end = Name.find('/', start)) != std::string::npos; start = end + 1)
        if (end - start > MaxPartLength) return true;
    const std::string last = Name.substr(start);
    // A folder's name ends in "/", so its last part is empty; a file's must
    // not be, nor "." (the folder itself).
    if (!IsFolderName(Name) && last == ".") return true;
    return last.size() > MaxPartLength;
}

}  // namespace tqzip
