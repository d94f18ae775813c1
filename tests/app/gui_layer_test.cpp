// The GUI layer under the reader: decoding by character set, the memo's
// loading, and the default handling of an exception in an event handler.
#include <gtest/gtest.h>

#include "platform/gui/charset.h"
#include "platform/gui/event_handler.h"
#include "platform/gui/memo.h"
#include "tests/app/reader_support.h"

namespace {

using namespace platform::gui;
using platform::DialogKind;
using reader_testing::DialogLog;

// The counter is an int because a byte would wrap before reaching 256. The string starts with a
// zero byte, so code that stops at a terminator would lose all the rest.
std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

// The default set decodes as Windows-1250 and the Russian one as Windows-1251, so one byte can
// stand for two letters: E8 is "č" in the first and "и" in the second. ASCII is the same in both.
TEST(Charset, DecodesEachCodePage) {
    struct Case {
        TFontCharset Charset;
        const char* Bytes;
        const char* Utf8;
    };
    const Case cases[] = {
        {RUSSIAN_CHARSET, "\xC0\xDF\xE0\xFF", "АЯая"},
        {RUSSIAN_CHARSET, "\xA8\xB8\xB9\x88\xAB\xBB", "Ёё№€«»"},
        {DEFAULT_CHARSET, "\x8A\x9A\xC8\xE8\xD8\xF8", "ŠšČčŘř"},
        {DEFAULT_CHARSET, "\xEC\xE9\x9E\xFD\xED\xE1", "ěéžýíá"},
        {DEFAULT_CHARSET, "plain ASCII", "plain ASCII"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeText(c.Bytes, c.Charset), QString::fromUtf8(c.Utf8)) << c.Utf8;
}

// Bytes without a letter in the code page, such as 98 in Windows-1251, must survive the round trip
// as well, or showing and reading back a text would alter it.
TEST(Charset, EveryByteComesBackUnchanged) {
    for (TFontCharset charset : {DEFAULT_CHARSET, RUSSIAN_CHARSET})
        EXPECT_EQ(EncodeText(DecodeText(AllBytes(), charset), charset), AllBytes());
    // "Ж" does not exist in the default code page and becomes a question mark; the euro sign and
    // "ř" have bytes of their own there.
    EXPECT_EQ(EncodeText(QString::fromUtf8("Ж€ř"), DEFAULT_CHARSET), "?\x80\xF8");
}

// The memo is declared last and so is destroyed first, while the folder and the dialog log still
// exist.
class Memo : public testing::Test {
protected:
    testing_support::TempDir dir;
    DialogLog dialogs;
    TMemo memo{nullptr};
};

// A line end closes a line and opens no further one, unlike in BookLayout: "a\r\nb\r\n" is two
// lines. An empty file still gives one empty line, and the lines stay undecoded bytes.
TEST_F(Memo, SplitsAFileIntoLinesAtEveryKindOfLineEnd) {
    struct Case {
        std::string File;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},     {"a\nb", {"a", "b"}}, {"a\rb\r\n\r\n", {"a", "b", ""}}, {"", {""}},
        {"\xC5\xE2\r\n", {"\xC5\xE2"}},
    };
    for (const Case& c : cases) {
        testing_support::WriteFile("book.txt", c.File);
        memo.LoadLinesFromFile("book.txt");
        EXPECT_EQ(memo.Lines(), c.Lines) << c.File;
    }
}

TEST_F(Memo, AFileThatCannotBeOpenedRaisesTheOpenErrorAndKeepsTheLines) {
    // Known content is put in first, so the last check can tell a memo left alone from one that
    // was emptied.
    memo.SetLines({"kept"});
    try {
        memo.LoadLinesFromFile("missing.txt");
        FAIL() << "no exception";
    } catch (const platform::EFOpenError& e) {
        EXPECT_STREQ(e.what(), "Cannot open file missing.txt");
    }
    EXPECT_EQ(memo.Lines(), std::vector<std::string>{"kept"});
}

// The font is a copy, so a new character set takes effect only through SetFont. The bytes C0 E8
// then read "Ŕč" instead of "Аи", while Lines still returns the bytes themselves.
TEST_F(Memo, AnotherCharacterSetShowsTheSameBytesAnew) {
    TFont font = memo.Font();
    font.Charset = RUSSIAN_CHARSET;
    memo.SetFont(font);
    memo.SetLines({"\xC0\xE8"});
    EXPECT_EQ(memo.Editor().toPlainText(), QString::fromUtf8("Аи"));
    font.Charset = DEFAULT_CHARSET;
    memo.SetFont(font);
    EXPECT_EQ(memo.Editor().toPlainText(), QString::fromUtf8("Ŕč"));
    EXPECT_EQ(memo.Lines(), std::vector<std::string>{"\xC0\xE8"});
}

TEST(EventHandler, AnExceptionIsShownInAnErrorBoxAndGoesNoFurther) {
    DialogLog dialogs;
    bool after = false;
    // An exception that got past RunEventHandler would end the test here and never reach the
    // assignment below.
    RunEventHandler([] { throw platform::EFOpenError("Cannot open file x.txt"); });
    after = true;
    ASSERT_EQ(dialogs.Dialogs.size(), 1u);
    EXPECT_EQ(dialogs.Dialogs[0].Text, "Cannot open file x.txt");
    EXPECT_EQ(dialogs.Dialogs[0].Kind, DialogKind::Error);
    EXPECT_EQ(dialogs.Dialogs[0].Button, platform::DialogButton::Ok);
    EXPECT_TRUE(after);
}

}  // namespace
