#pragma once
// A group box of radio buttons, one under the other, read and set by item index: -1 when no
// item is set.
#include <QGroupBox>

#include <vector>

class QButtonGroup;
class QRadioButton;

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const char* caption, std::vector<const char*> items, QRect geometry, QWidget* parent);

    int ItemIndex() const;
    // An index out of range sets no item.
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const { return m_items[std::size_t(index)]; }
    int Count() const { return int(m_items.size()); }

private:
    QButtonGroup* m_group;
    std::vector<QRadioButton*> m_items;
};
