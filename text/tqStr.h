// Text and file-name utilities. Texts are byte strings of Windows-1250
// characters; positions count from 1 and 0 means "none". No routine keeps
// state, fails or touches a file.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

// A set of the 256 byte values: the delimiters of the token routines.
using TCharSet = std::bitset<256>;

// Builds a set from the characters of a text.
TCharSet CharSetOf(const std::string& members);

// The upper-case form of a letter: a to z, and the 22 accented letters of
// the Windows-1250 table; every other character is returned unchanged.
char UpCaseLetter(char c);
std::string UpperCaseText(const std::string& s);

// A blank is any character with code 32 or less.
std::string TrimLeading(const std::string& s);
std::string TrimTrailing(const std::string& s);
std::string TrimBoth(const std::string& s);

// Tokens are maximal runs of characters outside the delimiter set; none is empty.
int32_t CountTokens(const std::string& s, TCharSet delimiters);
// Token N (the first is 1), or the empty text when there is no such token.
std::string TokenAt(int32_t n, const std::string& s, TCharSet delimiters);

std::string ReverseText(const std::string& s);

// Path parts. Separators are the backslash and, only in a text without any
// backslash, the colon. The forward slash is no separator.
bool FindExtensionDot(const std::string& s, uint16_t& dotPos);
std::string ExtensionPart(const std::string& s);
std::string FileNamePart(const std::string& path);
std::string DirectoryPart(const std::string& path);
std::string BaseNamePart(const std::string& path);

std::string IntToText(int32_t n);
