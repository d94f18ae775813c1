/*
 * Shows a list of byte strings as the rows of a QListWidget. The bytes in items_ are the master
 * copy: ShowItems decodes them into rows afresh whenever the items are set or the font changes, so
 * a new character set starts from the original bytes. Row height lives in the delegate, which
 * SetItemHeight writes directly. Selection changes reach OnClick through a Qt signal, and the
 * property table goes through the same setters as other callers.
 */
#include "platform/gui/list_box.h"

#include <QStyledItemDelegate>

#include "platform/gui/event_handler.h"
#include "platform/gui/property_values.h"

namespace platform::gui {

// Gives every row the list box's item height.
class ItemHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The width stays the one Qt derives from the text; only the height is replaced.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), Height};
    }

    int Height = 13;
};

namespace {

// The cast is unchecked, so the property functions below must be given a TListBox.
TListBox& AsListBox(TComponent& c) { return static_cast<TListBox&>(c); }
const TListBox& AsListBox(const TComponent& c) { return static_cast<const TListBox&>(c); }

}  // namespace

TListBox::TListBox(TComponent* owner) : TControl(owner, std::make_unique<QListWidget>()) {
    // The delegate is a child of the list and goes with it.
    delegate_ = std::make_unique<ItemHeightDelegate>(&List()).release();
    List().setItemDelegate(delegate_);
    // Lets Qt measure one row and reuse the result, which holds because the delegate gives every
    // row the same height.
    List().setUniformItemSizes(true);
    SetMultiSelect(false);
    QObject::connect(&List(), &QListWidget::itemSelectionChanged, &List(), [this] {
        if (OnClick) RunEventHandler([this] { OnClick(this); });
    });
}

QListWidget& TListBox::List() const { return static_cast<QListWidget&>(Widget()); }

void TListBox::SetItems(const std::vector<std::string>& items) {
    items_ = items;
    ShowItems();
}

void TListBox::ShowItems() {
    // Clearing and refilling would otherwise emit itemSelectionChanged and fire OnClick though
    // nobody chose anything.
    const QSignalBlocker quiet(List());
    const int current = List().currentRow();
    List().clear();
    for (const std::string& item : items_) List().addItem(DecodeText(item, Font().Charset));
    // The row is restored by number, not by text: with row 4 current and only three new items, 4 <
    // 3 fails and no row is made current.
    if (current >= 0 && current < List().count()) List().setCurrentRow(current);
}

void TListBox::FontChanged(const TFont&) { ShowItems(); }

bool TListBox::Selected(int index) const {
    // QListWidget::item gives null for a negative or too large index, which covers the range
    // check.
    const QListWidgetItem* item = List().item(index);
    return item != nullptr && item->isSelected();
}

int TListBox::ItemHeight() const { return delegate_->Height; }

void TListBox::SetItemHeight(int height) {
    delegate_->Height = height;
    // The view does not notice a change inside the delegate, so it has to be told to lay its rows
    // out again.
    List().doItemsLayout();
}

bool TListBox::MultiSelect() const { return List().selectionMode() == QAbstractItemView::MultiSelection; }

void TListBox::SetMultiSelect(bool multiSelect) {
    List().setSelectionMode(multiSelect ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

const std::vector<PropertyInfo>& TListBox::Properties() const {
    static const std::vector<PropertyInfo> properties = [] {
        std::vector<PropertyInfo> all = ControlProperties();
        all.push_back({"Items",
                       [](TComponent& c, const PropertyValue& v) {
                           AsListBox(c).SetItems(ValueAs<std::vector<std::string>>(v, "Items"));
                       },
                       [](const TComponent& c) -> PropertyValue { return AsListBox(c).Items(); }});
        all.push_back({"ItemHeight",
                       [](TComponent& c, const PropertyValue& v) {
                           const int64_t height = ValueAs<int64_t>(v, "ItemHeight");
                           // Checked before the narrowing to int: 1 and 1000 pass, 0 and 1001 are
                           // refused and leave the height alone.
                           if (height < 1 || height > 1000) throw EReadError("Value out of range for ItemHeight");
                           AsListBox(c).SetItemHeight(static_cast<int>(height));
                       },
                       [](const TComponent& c) -> PropertyValue { return int64_t{AsListBox(c).ItemHeight()}; }});
        all.push_back({"MultiSelect",
                       [](TComponent& c, const PropertyValue& v) {
                           AsListBox(c).SetMultiSelect(ValueAs<bool>(v, "MultiSelect"));
                       },
                       [](const TComponent& c) -> PropertyValue { return AsListBox(c).MultiSelect(); }});
        all.push_back({"OnClick",
                       [](TComponent& c, const PropertyValue& v) {
                           AsListBox(c).OnClick = BindEvent<TNotifyEvent>(c, v, "OnClick");
                       },
                       [](const TComponent& c) -> PropertyValue {
                           return AssignedHandler(static_cast<bool>(AsListBox(c).OnClick));
                       }});
        return all;
    }();
    return properties;
}

}  // namespace platform::gui
