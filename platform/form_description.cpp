/*
 * Turns the text of a form description into a tree of ObjectDescription values, without creating
 * components or looking up class and property names. The Parser pulls tokens from the Lexer one at
 * a time and holds the next unread one in current_. Each reading method starts with current_ on
 * the first token of its piece and leaves it on the first token after it. Nested objects are read
 * by recursion, and the first error ends the whole parse with an EReadError that names the line.
 */
#include "platform/form_description.h"

#include <cctype>
#include <charconv>

namespace platform {

namespace {

enum class TokenKind { Word, Integer, Text, Symbol, EndOfText };

struct Token {
    TokenKind Kind;
    std::string Spelling;  // the word, the digits with their sign, the unquoted text, or the symbol
    int Line;
};

bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// The dot belongs to a word, so Font.Name arrives as one token.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }

class Lexer {
public:
    explicit Lexer(const std::string& text) : text_(text) {}

    Token Next() {
        SkipBlanks();
        if (pos_ >= text_.size()) return {TokenKind::EndOfText, "", line_};
        const char c = text_[pos_];
        if (IsWordStart(c)) return Take(TokenKind::Word, [](char d) { return IsWordChar(d); });
        // A minus starts a number only when a digit follows directly; otherwise it is a plain
        // symbol.
        if (IsDigit(c) || (c == '-' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1]))) {
            // The first character is stepped over and put back afterwards, since Take accepts
            // digits only: for -12 it collects 12 and the minus is inserted in front.
            ++pos_;
            Token number = Take(TokenKind::Integer, IsDigit);
            number.Spelling.insert(0, 1, c);
            return number;
        }
        if (c == '\'') return QuotedText();
        // Any other character becomes a symbol here, and the Parser rejects it where it does not
        // fit.
        ++pos_;
        return {TokenKind::Symbol, std::string(1, c), line_};
    }

private:
    void SkipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
            if (text_[pos_] == '\n') ++line_;
            ++pos_;
        }
    }

    template <class Predicate>
    Token Take(TokenKind kind, Predicate belongs) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && belongs(text_[pos_])) ++pos_;
        return {kind, text_.substr(start, pos_ - start), line_};
    }

    // Reads from the opening quote to the closing one. Two quotes in a row stand for one: 'It''s'
    // gives It's. Text cannot run over a line end.
    Token QuotedText() {
        const int startLine = line_;
        std::string value;
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size() || text_[pos_] == '\n')
                throw EReadError("Line " + std::to_string(startLine) + ": unterminated text");
            if (text_[pos_] == '\'') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                    value += '\'';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return {TokenKind::Text, value, startLine};
            }
            value += text_[pos_++];
        }
    }

    // A reference, so the text must outlive the Lexer.
    const std::string& text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

class Parser {
public:
    // Reads the first token at once, so even the constructor can throw on unterminated text.
    explicit Parser(const std::string& text) : lexer_(text) { Advance(); }

    ObjectDescription Description() {
        ObjectDescription top = Object();
        if (current_.Kind != TokenKind::EndOfText) Fail("text after the last end");
        return top;
    }

private:
    void Advance() { current_ = lexer_.Next(); }

    [[noreturn]] void Fail(const std::string& what) const {
        throw EReadError("Line " + std::to_string(current_.Line) + ": " + what);
    }

    bool IsSymbol(char c) const { return current_.Kind == TokenKind::Symbol && current_.Spelling[0] == c; }
    bool IsKeyword(const char* word) const { return current_.Kind == TokenKind::Word && current_.Spelling == word; }

    void Expect(char c) {
        if (!IsSymbol(c)) Fail(std::string("'") + c + "' expected");
        Advance();
    }

    // Refuses dotted words, which only property names may be; Object reads those directly from
    // current_.
    std::string Identifier(const char* what) {
        if (current_.Kind != TokenKind::Word || current_.Spelling.find('.') != std::string::npos)
            Fail(std::string(what) + " expected");
        std::string name = current_.Spelling;
        Advance();
        return name;
    }

    ObjectDescription Object() {
        if (!IsKeyword("object")) Fail("object expected");
        ObjectDescription object;
        object.Line = current_.Line;
        Advance();
        object.Name = Identifier("component name");
        Expect(':');
        object.ClassName = Identifier("class name");
        // Properties come before nested objects. Once the first child has been read, a further
        // property line fails with "end expected".
        while (current_.Kind == TokenKind::Word && !IsKeyword("object") && !IsKeyword("end")) {
            // Name and line are taken before Advance replaces the token.
            PropertyLine property{current_.Spelling, {}, current_.Line};
            Advance();
            Expect('=');
            property.Value = Value();
            object.Properties.push_back(std::move(property));
        }
        while (IsKeyword("object")) object.Children.push_back(Object());
        if (!IsKeyword("end")) Fail("end expected");
        Advance();
        return object;
    }

    PropertyValue Value() {
        if (current_.Kind == TokenKind::Text) return TakeText();
        if (current_.Kind == TokenKind::Integer) return Integer();
        if (IsSymbol('(')) return TextList();
        if (IsSymbol('[')) return Set();
        // Tested before the general case, which would otherwise take True and False as
        // identifiers. Letter case matters.
        if (IsKeyword("True") || IsKeyword("False")) {
            const bool value = current_.Spelling == "True";
            Advance();
            return value;
        }
        // The qualified name is needed because the method Identifier hides the struct inside this
        // class.
        return platform::Identifier{Identifier("value")};
    }

    std::string TakeText() {
        std::string text = current_.Spelling;
        Advance();
        return text;
    }

    int64_t Integer() {
        int64_t value = 0;
        const std::string& digits = current_.Spelling;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Digits that do not fit 64 bits fail here: 9223372036854775807 is accepted, one more is
        // not. digits refers into current_, so Advance waits until it is no longer used.
        if (error != std::errc() || end != digits.data() + digits.size()) Fail("number out of range");
        Advance();
        return value;
    }

    // Texts follow one another without separators, and () gives an empty list.
    std::vector<std::string> TextList() {
        Expect('(');
        std::vector<std::string> texts;
        while (current_.Kind == TokenKind::Text) texts.push_back(TakeText());
        Expect(')');
        return texts;
    }

    IdentifierSet Set() {
        Expect('[');
        IdentifierSet set;
        if (!IsSymbol(']')) {
            set.Names.push_back(Identifier("identifier"));
            // A comma must be followed by another identifier, so [a,] fails.
            while (IsSymbol(',')) {
                Advance();
                set.Names.push_back(Identifier("identifier"));
            }
        }
        Expect(']');
        return set;
    }

    Lexer lexer_;
    Token current_{TokenKind::EndOfText, "", 1};
};

}  // namespace

ObjectDescription ParseDescription(const std::string& text) { return Parser(text).Description(); }

}  // namespace platform
