// A font's character set decides how the bytes of a text are shown: each
// set stands for one single-byte code page.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::gui {

// The numbers are the ones descriptions of the original platform used.
enum TFontCharset : uint8_t {
    DEFAULT_CHARSET = 1,    // Windows-1250, the code page of the extractor's messages
    RUSSIAN_CHARSET = 204,  // Windows-1251, the code page of the book texts
};

// The character set a description names, if it is one of the above.
std::optional<TFontCharset> CharsetNamed(const std::string& name);
std::string CharsetName(TFontCharset charset);

// Bytes of Charset's code page as characters. Bytes 0 to 127 are ASCII; a
// byte the code page leaves undefined becomes the control character of the
// same number, as the original platform decoded it.
QString DecodeText(const std::string& bytes, TFontCharset charset);
// The reverse; a character the code page lacks becomes "?".
std::string EncodeText(const QString& text, TFontCharset charset);

}  // namespace platform::gui
