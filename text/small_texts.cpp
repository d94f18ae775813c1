/*
 * Reverses a text byte by byte and writes integers in decimal.
 */
#include "text/tqStr.h"

std::string ReverseText(const std::string& s) { return std::string(s.rbegin(), s.rend()); }

std::string IntToText(int32_t n) { return std::to_string(n); }
