#include "config/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace {

constexpr int kItemHeight = 18;

} // namespace

RadioGroup::RadioGroup(const char* caption, std::vector<const char*> items, QRect geometry, QWidget* parent)
    : QGroupBox(QString::fromUtf8(caption), parent), m_group(new QButtonGroup(this))
{
    // Inside another group box the bridge would give it that box's title.
    setAccessibleName(title());
    setGeometry(geometry);
    int top = 18;
    for (const char* text : items) {
        auto* item = new QRadioButton(QString::fromUtf8(text), this);
        item->setGeometry(8, top, geometry.width() - 14, kItemHeight);
        m_group->addButton(item, int(m_items.size()));
        m_items.push_back(item);
        top += kItemHeight + 2;
    }
}

int RadioGroup::ItemIndex() const { return m_group->checkedId(); }

void RadioGroup::SetItemIndex(int index)
{
    // An exclusive group never lets its last checked button go, so "none" needs it off a moment.
    m_group->setExclusive(false);
    for (int i = 0; i < Count(); ++i)
        m_items[std::size_t(i)]->setChecked(i == index);
    m_group->setExclusive(true);
}
