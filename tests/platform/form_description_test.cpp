/*
 * Checks ParseDescription, which turns the text of a form into a tree of ObjectDescription. One
 * test walks the names, typed values, children and line numbers read from a well-formed text, and
 * another checks that quoted bytes come through unchanged. The parameterised suite feeds broken
 * texts and compares the whole message of the EReadError, line number included.
 */
#include "platform/form_description.h"

#include <gtest/gtest.h>

namespace {

using platform::EReadError;
using platform::Identifier;
using platform::IdentifierSet;
using platform::ObjectDescription;
using platform::ParseDescription;
using platform::PropertyValue;

TEST(FormDescription, ReadsNestedObjectsAndEveryKindOfValue) {
    const ObjectDescription top = ParseDescription(
        "object Form1: TForm1\n"
        "  Caption = 'It''s here'\n"
        "  Font.Height = -11\n"
        "  Visible = True\n"
        "  Active = False\n"
        "  Color = clBtnFace\n"
        "  Lines = (\n"
        "    ''\n"
        "    'c:\\redid\\')\n"
        "  Font.Style = [fsBold, fsItalic]\n"
        "  Empty = []\n"
        "  object Menu1: TMainMenu\n"
        "    object File1: TMenuItem\n"
        "    end\n"
        "  end\n"
        "  object List1: TListBox\n"
        "    Width = 145\n"
        "  end\n"
        "end\n");
    EXPECT_EQ(top.Name, "Form1");
    EXPECT_EQ(top.ClassName, "TForm1");
    // The list follows the source, so the loop below also checks that properties keep their order
    // and that dotted names such as Font.Height stay whole. In the text a doubled quote stands for
    // one quote, while a backslash is an ordinary character and does not shield the quote after
    // it.
    const std::vector<std::pair<std::string, PropertyValue>> expected = {
        {"Caption", std::string("It's here")},
        {"Font.Height", int64_t{-11}},
        {"Visible", true},
        {"Active", false},
        {"Color", Identifier{"clBtnFace"}},
        {"Lines", std::vector<std::string>{"", "c:\\redid\\"}},
        {"Font.Style", IdentifierSet{{"fsBold", "fsItalic"}}},
        {"Empty", IdentifierSet{}},
    };
    ASSERT_EQ(top.Properties.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(top.Properties[k].Name, expected[k].first);
        EXPECT_EQ(top.Properties[k].Value, expected[k].second) << expected[k].first;
    }
    // Lines count from 1, and a value may span several: Lines takes 7 to 9, so Font.Style is on
    // 10.
    EXPECT_EQ(top.Properties[6].Line, 10);
    ASSERT_EQ(top.Children.size(), 2u);
    EXPECT_EQ(top.Children[0].Name, "Menu1");
    ASSERT_EQ(top.Children[0].Children.size(), 1u);
    EXPECT_EQ(top.Children[0].Children[0].ClassName, "TMenuItem");
    EXPECT_EQ(top.Children[1].Line, 16);
    EXPECT_EQ(top.Children[1].Properties[0].Value, PropertyValue(int64_t{145}));
}

TEST(FormDescription, TextsAreTakenByteForByte) {
    // C5 followed by E2 is not valid UTF-8, so a reader that decoded the text could not return
    // these bytes.
    const ObjectDescription top = ParseDescription("object A: TA\n  Caption = '\xC5\xE2 \xE0'\nend");
    EXPECT_EQ(top.Properties[0].Value, PropertyValue(std::string("\xC5\xE2 \xE0")));
}

struct Malformed {
    const char* Text;
    const char* Message;
};

class MalformedDescription : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedDescription, IsRefusedNamingTheLine) {
    try {
        ParseDescription(GetParam().Text);
        FAIL() << "accepted";
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), GetParam().Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDescription,
    testing::Values(Malformed{"", "Line 1: object expected"}, Malformed{"object A TA\nend", "Line 1: ':' expected"},
                    Malformed{"object A: TA\n  Caption = 'open\nend", "Line 2: unterminated text"},
                    Malformed{"object A: TA\n  Width 5\nend", "Line 2: '=' expected"},
                    Malformed{"object A: TA\n  Width = 99999999999999999999\nend", "Line 2: number out of range"},
                    Malformed{"object A: TA\n  Style = [fsBold fsItalic]\nend", "Line 2: ']' expected"},
                    Malformed{"object A: TA\n  Items = ( 'a' b )\nend", "Line 2: ')' expected"},
                    Malformed{"object A: TA\n  object B: TB\nend", "Line 3: end expected"},
                    Malformed{"object A: TA\nend\nend", "Line 3: text after the last end"},
                    Malformed{"object A.B: TA\nend", "Line 1: component name expected"}));

}  // namespace
