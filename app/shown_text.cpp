/*
 * Works out the folded bytes and the layout only on demand: a change of the text merely raises
 * revision_, and Refresh compares that with worked_.
 */
#include "app/shown_text.h"

#include "app/cyrillic_fold.h"
#include "platform/gui/charset.h"

namespace reader {

ShownText::ShownText(const platform::gui::TMemo& memo) : memo_(memo) {
    connect(&memo.Editor(), &QPlainTextEdit::textChanged, this, [this] { ++revision_; });
}

const std::string& ShownText::Folded() {
    Refresh();
    return folded_;
}

const BookLayout& ShownText::Layout() {
    Refresh();
    return *layout_;
}

void ShownText::Refresh() {
    // worked_ starts empty, which equals no revision, so the first call fills layout_ even at
    // revision 0.
    if (worked_ == revision_) return;
    const std::string bytes = platform::gui::EncodeText(memo_.Editor().toPlainText(), memo_.Font().Charset);
    folded_ = FoldedText(bytes);
    layout_.emplace(bytes);
    worked_ = revision_;
}

}  // namespace reader
