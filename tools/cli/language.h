// The language of tqunzip's messages: Czech in a Czech locale, as the
// extractor has always written them; English everywhere else.
#pragma once

#include <string>

#include "unzip/messages/messages.h"

namespace tqunzip {

enum class TLanguage { Czech, English };

// Czech when the first of LcAll, LcMessages and Lang that is set and not
// empty starts with "cs"; English otherwise (null: not set).
TLanguage LanguageOf(const char* LcAll, const char* LcMessages, const char* Lang);
// The same from the environment's LC_ALL, LC_MESSAGES and LANG.
TLanguage LanguageOfEnvironment();

std::string MessageText(const tqzip::TMessage& Message, TLanguage Language);

}  // namespace tqunzip
