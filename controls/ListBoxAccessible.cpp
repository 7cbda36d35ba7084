#include "controls/ListBoxAccessible.h"

#include "controls/ListRowAccessible.h"
#include "controls/TLbxTabs.h"
#include "controls/TPickList.h"

ListBoxAccessible::ListBoxAccessible(TPickList* list) : ListBoxAccessible(list, list) {}

ListBoxAccessible::ListBoxAccessible(TLbxTabs* list) : ListBoxAccessible(list, nullptr) {}

ListBoxAccessible::ListBoxAccessible(QListWidget* list, TPickList* pickList)
    : vcl::PartsAccessible(list, QAccessible::List), m_pickList(pickList)
{
}

int ListBoxAccessible::PartCount() const { return static_cast<QListWidget*>(widget())->count(); }

QAccessibleInterface* ListBoxAccessible::Part(int index) const
{
    while (int(m_rows.size()) <= index) {
        m_rows.push_back(
            new ListRowAccessible(static_cast<QListWidget*>(widget()), m_pickList, int(m_rows.size())));
        Keep(m_rows.back());
    }
    return m_rows[std::size_t(index)];
}
