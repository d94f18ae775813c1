/*
 * Picks Czech or English from the locale settings and renders messages in that language.
 */
#include "tools/cli/language.h"

#include <cstdlib>
#include <cstring>

namespace tqunzip {

TLanguage LanguageOf(const char* LcAll, const char* LcMessages, const char* Lang) {
    for (const char* value : {LcAll, LcMessages, Lang}) {
        // The first value with text decides alone: LC_ALL "en_US" with LANG "cs_CZ" gives English.
        if (value == nullptr || *value == '\0') continue;
        return std::strncmp(value, "cs", 2) == 0 ? TLanguage::Czech : TLanguage::English;
    }
    return TLanguage::English;
}

TLanguage LanguageOfEnvironment() {
    return LanguageOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string MessageText(const tqzip::TMessage& Message, TLanguage Language) {
    return Language == TLanguage::Czech ? tqzip::CzechText(Message) : tqzip::EnglishText(Message);
}

}  // namespace tqunzip
