// A list box: a column of text items of one height, with a single selected
// item (or several, when MultiSelect is set). Its click event fires on every
// change of the selection, by mouse or by keyboard.
#pragma once

#include <QListWidget>
#include <string>
#include <vector>

#include "platform/gui/control.h"

namespace platform::gui {

class ItemHeightDelegate;

class TListBox : public TControl {
public:
    explicit TListBox(TComponent* owner);

    QListWidget& List() const;

    // The items' bytes, shown in the font's character set.
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(const std::vector<std::string>& items);
    // Whether item Index (from 0) is selected; false for an index out of range.
    bool Selected(int index) const;
    // The height of each item's row, in pixels.
    int ItemHeight() const;
    void SetItemHeight(int height);
    bool MultiSelect() const;
    void SetMultiSelect(bool multiSelect);

    TNotifyEvent OnClick;

    const std::vector<PropertyInfo>& Properties() const override;

protected:
    void FontChanged(const TFont& before) override;

private:
    void ShowItems();

    std::vector<std::string> items_;
    ItemHeightDelegate* delegate_;  // owned by the list widget
};

}  // namespace platform::gui
