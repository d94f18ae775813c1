// -a's filter: which entries are text, and CR LF made LF however the
// output is cut into writes.
#include <gtest/gtest.h>

#include <string>

#include "tools/cli/text_lines.h"
#include "unzip/decode/output_target.h"

namespace {

using tqunzip::TTextTarget;

// Each cut is the offset where one write ends and the next begins, so cuts must ascend and stay
// within the input. The bytes after the last cut go out in a final write, which is empty when that
// cut is the input's end.
std::string Through(const std::string& input, std::optional<bool> text, const std::vector<std::size_t>& cuts) {
    tqzip::TMemoryTarget out;
    TTextTarget filter;
    filter.Start(out, text);
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        filter.Write(reinterpret_cast<const uint8_t*>(input.data()) + from, static_cast<int32_t>(cut - from));
        from = cut;
    }
    filter.Write(reinterpret_cast<const uint8_t*>(input.data()) + from, static_cast<int32_t>(input.size() - from));
    // A CR that ends a write cannot be judged before the next byte is known, so one at the very
    // end of the input is settled only here.
    filter.Finish();
    return std::string(out.Bytes.begin(), out.Bytes.end());
}

TEST(TextTarget, ConvertsTheSameAtEveryCutOfTheOutput) {
    // Just the CR directly before an LF goes: "b\r\r\n" becomes "b\r\n", and the lone CRs after c
    // and e stay. Four pairs shrink 16 bytes to 12.
    const std::string input = "a\r\nb\r\r\nc\rd\r\n\r\ne\r";
    const std::string expected = "a\nb\r\nc\rd\n\ne\r";
    for (std::size_t cut = 0; cut <= input.size(); ++cut) EXPECT_EQ(Through(input, true, {cut}), expected) << cut;
    // Two neighbouring cuts make a write of a single byte. At cut 6 that byte is the second CR of
    // "\r\r\n", with a CR before it and its LF still to come.
    for (std::size_t cut = 1; cut < input.size(); ++cut)
        EXPECT_EQ(Through(input, true, {cut - 1, cut}), expected) << cut;
}

TEST(TextTarget, TheAttributeDecidesWhenThereIsOneAndTheFirstWriteOtherwise) {
    const std::string text = "x\r\ny\r\n";
    // The length is given because the string starts with a NUL, where a plain literal would end.
    const std::string binary = std::string("\0\r\n", 3);
    EXPECT_EQ(Through(text, false, {}), text);
    EXPECT_EQ(Through(binary, true, {}), std::string("\0\n", 2));
    EXPECT_EQ(Through(text, std::nullopt, {}), "x\ny\n");
    EXPECT_EQ(Through(binary, std::nullopt, {}), binary);
    // Only the first write is looked at: what comes later follows its verdict.
    EXPECT_EQ(Through(text + binary, std::nullopt, {text.size()}), std::string("x\ny\n\0\n", 6));
    EXPECT_EQ(Through(binary + text, std::nullopt, {binary.size()}), binary + text);
}

// One filter serves entry after entry, each between its own Start and Finish. The control byte 1
// makes the first entry binary, so its CR LF stays; the second ends in a CR that must still come
// out.
TEST(TextTarget, EachEntryStartsAfresh) {
    tqzip::TMemoryTarget out;
    TTextTarget filter;
    filter.Start(out, std::nullopt);
    filter.Write(reinterpret_cast<const uint8_t*>("\x01\r\n"), 3);
    filter.Finish();
    filter.Start(out, std::nullopt);
    filter.Write(reinterpret_cast<const uint8_t*>("t\r"), 2);
    filter.Finish();
    EXPECT_EQ(std::string(out.Bytes.begin(), out.Bytes.end()), "\x01\r\nt\r");
}

TEST(LooksLikeText, AllowsOnlyTheControlsOfText) {
    for (int c = 0; c < 0x20; ++c) {
        // Letters on both sides leave the verdict to the control byte alone.
        const uint8_t bytes[] = {'a', static_cast<uint8_t>(c), 'b'};
        const bool allowed = c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == 0x1A || c == 0x1B;
        EXPECT_EQ(tqunzip::LooksLikeText(bytes, 3), allowed) << c;
    }
    // From 0x7F up every value tried here passes, so text in an 8-bit code page is still text.
    const uint8_t letters[] = {'z', 0x7F, 0x80, 0xE9, 0xFF};
    EXPECT_TRUE(tqunzip::LooksLikeText(letters, 5));
}

TEST(TextByAttributes, ReadsBitZeroOfTheCentralRecord) {
    tqzip::TCentralRecord central;
    EXPECT_EQ(tqunzip::TextByAttributes(nullptr), std::nullopt);
    // All bits but bit 0 are set, so a test for any non-zero value would fail here. Without a
    // record there is no answer, and the filter then goes by the first write.
    central.InternalAttributes = 0xFFFE;
    EXPECT_EQ(tqunzip::TextByAttributes(&central), false);
    central.InternalAttributes = 1;
    EXPECT_EQ(tqunzip::TextByAttributes(&central), true);
}

}  // namespace
