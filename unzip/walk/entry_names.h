// Entry names as this system writes them. An archive stores a name in code
// page 437, or in UTF-8 when the entry's flag bit 11 says so; either may
// separate folders by "\" or "/", and a name ending in a separator names a
// folder. Here a name is UTF-8 with "/" between folders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "unzip/zip/central_record.h"

namespace tqzip {

// Name's bytes 0x80 to 0xFF taken as code page 437 and written as UTF-8;
// bytes below 0x80 are the same in both.
std::string Cp437ToUtf8(const std::string& Name);

// The stored name as UTF-8 with "/" between folders: UTF-8 as it stands
// when Flags has the UTF-8 bit (a byte that is not part of a well-formed
// character is taken as code page 437, so the result is always UTF-8),
// code page 437 otherwise.
std::string ConvertedName(const std::string& Stored, uint16_t Flags);

// The name of an entry whose central record is known, as UTF-8 with "/"
// between folders: the name of its Unicode Path field when the field's
// CRC-32 matches the stored name; UTF-8 under flag bit 11; otherwise by the
// host that wrote it: code page 437 from DOS-like hosts, and from the
// others the bytes as stored when they are well-formed UTF-8 (as today's
// tools on Unix and macOS write names without the flag), code page 437
// when they are not.
std::string ConvertedName(const TCentralRecord& Central);

// The UTF-8 name of Extra's Unicode Path field (id 0x7075: a version byte
// of 1, the CRC-32 of the stored name, the name), when its CRC-32 matches
// Stored.
std::optional<std::string> UnicodePathName(const std::string& Extra, const std::string& Stored);

// How many bytes the well-formed UTF-8 character at At of S takes (no
// overlong form, no surrogate, nothing past U+10FFFF); 0 when none starts
// there.
std::size_t Utf8CharacterLength(const std::string& S, std::size_t At);

// True when every byte of S belongs to a well-formed UTF-8 character.
bool IsWellFormedUtf8(const std::string& S);

// A converted name that ends in "/": the entry is a folder.
bool IsFolderName(const std::string& Name);

// A name that would put its file outside the destination folder: absolute,
// on a drive, or with a ".." segment. "\" and "/" both separate.
bool EscapesDestination(const std::string& Name);

// A converted name that no file of this system can take, or that would
// name another entry's file: empty, holding a zero byte (the system would
// cut the name there), ending in a "." segment, with a part longer than the
// 255 bytes a file name may have, or cut short when it was read (CutShort).
bool UnusableName(const std::string& Name, bool CutShort);

}  // namespace tqzip
