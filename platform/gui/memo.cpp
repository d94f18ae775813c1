/*
 * Holds its text in the QPlainTextEdit as Unicode and converts at the edges: bytes are decoded
 * with the font's character set on the way in and encoded with it on the way out. Setting lines,
 * loading a file and changing the character set all end in ShowText, which replaces the whole
 * document. A file is read completely before the editor is touched, so a failure leaves the old
 * text. Wrapping and the read-only state are also kept by the editor; the scroll bar style has its
 * own field.
 */
#include "platform/gui/memo.h"

#include <QScrollBar>

#include "platform/error.h"
#include "platform/file.h"

namespace platform::gui {

namespace {

TMemo& AsMemo(TComponent& c) { return static_cast<TMemo&>(c); }
const TMemo& AsMemo(const TComponent& c) { return static_cast<const TMemo&>(c); }

// Indexed by the value of TScrollStyle in both directions, so the order must match the
// enumeration; "ssVertical" is found at 2, which is TScrollStyle::ssVertical.
constexpr const char* ScrollStyleNames[] = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};

TScrollStyle ScrollStyleNamed(const std::string& name) {
    for (int k = 0; k < 4; ++k)
        if (name == ScrollStyleNames[k]) return static_cast<TScrollStyle>(k);
    throw EReadError("Unknown scroll bar style " + name);
}

// The whole file, or EFOpenError when it cannot be opened. A failure while
// reading raises the file layer's EInOutError.
std::string ReadWholeFile(const std::string& fileName) {
    File file;
    file.OpenRead(fileName);
    if (IOResult() != 0) throw EFOpenError("Cannot open file " + fileName);
    std::string bytes;
    // Reads pieces of up to 65536 bytes until a read returns 0; an empty file gives an empty
    // string.
    char block[65536];
    while (int32_t got = file.Read(block, sizeof block)) bytes.append(block, static_cast<std::size_t>(got));
    return bytes;
}

// The text with every line end (CR LF, LF or CR) as one LF, and without the
// end of the last line: the memo's lines joined as the editor holds them.
std::string JoinedLines(const std::string& text) {
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\r') {
            // Skips the LF of a CR LF pair so that the pair counts as one line end.
            if (k + 1 < text.size() && text[k + 1] == '\n') ++k;
            joined += '\n';
        } else {
            joined += text[k];
        }
    }
    // Removes one line end at most: "a\r\nb\r" becomes "a\nb", while "a\n\n" becomes "a\n" and
    // keeps its empty second line.
    if (!joined.empty() && joined.back() == '\n') joined.pop_back();
    return joined;
}

}  // namespace

TMemo::TMemo(TComponent* owner) : TControl(owner, std::make_unique<QPlainTextEdit>()) {
    // Tab moves the focus on to the next control instead of typing a tab.
    Editor().setTabChangesFocus(true);
    SetWordWrap(true);
    // Qt shows scroll bars as needed by default; this brings the editor in line with the field's
    // initial ssNone.
    SetScrollBars(TScrollStyle::ssNone);
}

QPlainTextEdit& TMemo::Editor() const { return static_cast<QPlainTextEdit&>(Widget()); }

std::vector<std::string> TMemo::Lines() const {
    std::vector<std::string> lines;
    // Splitting an empty text gives one empty string, so an empty memo reports one empty line, not
    // none.
    for (const QString& line : Editor().toPlainText().split('\n')) lines.push_back(EncodeText(line, Font().Charset));
    return lines;
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
    std::string joined;
    // The separator goes before each line but the first: "a", "" and "b" become "a\n\nb", with no
    // line end after the last.
    for (std::size_t k = 0; k < lines.size(); ++k) joined += (k > 0 ? "\n" : "") + lines[k];
    ShowText(joined);
}

void TMemo::LoadLinesFromFile(const std::string& FileName) { ShowText(JoinedLines(ReadWholeFile(FileName))); }

void TMemo::ShowText(const std::string& bytes) { Editor().setPlainText(DecodeText(bytes, Font().Charset)); }

void TMemo::FontChanged(const TFont& before) {
    // Other font changes must not reset the document, since setPlainText also discards the cursor
    // position and the undo history.
    if (before.Charset == Font().Charset) return;
    // Font() is already the new font here. Encoding with the old character set recovers the bytes,
    // which ShowText then decodes with the new one.
    ShowText(EncodeText(Editor().toPlainText(), before.Charset));
}

void TMemo::SetScrollBars(TScrollStyle scrollBars) {
    scrollBars_ = scrollBars;
    const bool vertical = scrollBars == TScrollStyle::ssVertical || scrollBars == TScrollStyle::ssBoth;
    const bool horizontal = scrollBars == TScrollStyle::ssHorizontal || scrollBars == TScrollStyle::ssBoth;
    Editor().setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Editor().setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

bool TMemo::WordWrap() const { return Editor().lineWrapMode() == QPlainTextEdit::WidgetWidth; }

void TMemo::SetWordWrap(bool wrap) {
    Editor().setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool TMemo::ReadOnly() const { return Editor().isReadOnly(); }

void TMemo::SetReadOnly(bool readOnly) { Editor().setReadOnly(readOnly); }

const std::vector<PropertyInfo>& TMemo::Properties() const {
    static const std::vector<PropertyInfo> properties = [] {
        std::vector<PropertyInfo> all = ControlProperties();
        all.push_back({"Lines",
                       [](TComponent& c, const PropertyValue& v) {
                           AsMemo(c).SetLines(ValueAs<std::vector<std::string>>(v, "Lines"));
                       },
                       [](const TComponent& c) -> PropertyValue { return AsMemo(c).Lines(); }});
        all.push_back({"ScrollBars",
                       [](TComponent& c, const PropertyValue& v) {
                           // An unknown name throws before the memo is changed.
                           AsMemo(c).SetScrollBars(ScrollStyleNamed(ValueAs<Identifier>(v, "ScrollBars").Name));
                       },
                       [](const TComponent& c) -> PropertyValue {
                           return Identifier{ScrollStyleNames[static_cast<int>(AsMemo(c).ScrollBars())]};
                       }});
        all.push_back(
            {"WordWrap",
             [](TComponent& c, const PropertyValue& v) { AsMemo(c).SetWordWrap(ValueAs<bool>(v, "WordWrap")); },
             [](const TComponent& c) -> PropertyValue { return AsMemo(c).WordWrap(); }});
        all.push_back(
            {"ReadOnly",
             [](TComponent& c, const PropertyValue& v) { AsMemo(c).SetReadOnly(ValueAs<bool>(v, "ReadOnly")); },
             [](const TComponent& c) -> PropertyValue { return AsMemo(c).ReadOnly(); }});
        return all;
    }();
    return properties;
}

}  // namespace platform::gui
