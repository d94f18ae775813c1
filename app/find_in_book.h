// Finding a word in the text the pane shows: the current match is the pane's
// selection, every match in view is highlighted, and the next and previous
// match wrap around the text's ends.
#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/shown_text.h"
#include "platform/gui/memo.h"

namespace reader {

class FindInBook : public QObject {
public:
    FindInBook(platform::gui::TMemo& memo, ShownText& shown);

    // The word to find: selects its first match from the start of the selection on.
    void SetNeedle(const QString& needle);
    void Next();
    void Previous();
    // Highlights every match in view while on (while the find bar is open).
    void SetHighlighting(bool on);
    // What the last step found, for the find bar: "2 of 17 — Мф 5:3" and the like.
    const QString& Status() const { return status_; }

private:
    enum class Direction { FromSelection, Forward, Backward };
    void Step(Direction direction);
    const std::vector<std::size_t>& Matches();
    void Select(std::size_t offset);
    void UpdateHighlights();
    QString Place(std::size_t offset);

    const platform::gui::TMemo& memo_;
    QPlainTextEdit& editor_;
    ShownText& shown_;
    QString needle_;
    std::optional<std::string> foldedNeedle_;  // none when the needle has a letter the text's code page lacks
    std::vector<std::size_t> matches_;
    std::optional<unsigned> matchesRevision_;
    bool highlighting_ = false;
    QString status_;
};

}  // namespace reader
