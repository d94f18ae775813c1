// A memo: a text pane of several lines that wraps long lines, scrolls, and
// can be edited; what is typed into it is never saved.
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "platform/gui/control.h"

namespace platform::gui {

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TControl {
public:
    explicit TMemo(TComponent* owner);

    QPlainTextEdit& Editor() const;

    // The lines as bytes in the font's character set (a character the set
    // lacks becomes "?").
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    // Replaces the lines with the contents of the text file FileName (a line
    // ends at CR LF, LF or CR). When the file cannot be opened, throws
    // EFOpenError "Cannot open file FileName" and the lines stay as they were.
    void LoadLinesFromFile(const std::string& FileName);

    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle scrollBars);
    bool WordWrap() const;
    void SetWordWrap(bool wrap);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);

    const std::vector<PropertyInfo>& Properties() const override;

protected:
    void FontChanged(const TFont& before) override;

private:
    void ShowText(const std::string& bytes);

    TScrollStyle scrollBars_ = TScrollStyle::ssNone;
};

}  // namespace platform::gui
