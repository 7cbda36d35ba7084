/*
 * Copies the lists as one value and writes them back through Assign; Restore keeps the snapshot
 * held for reuse.
 */
#include "config/ListSnapshot.h"

void ListSnapshot::Take(const ConfigLists& lists) { m_lists = lists; }

void ListSnapshot::Restore(ConfigLists& lists) const
{
    if (!m_lists)
        return;
    lists.launch.Assign(m_lists->launch.Lines());
    lists.sounds.Assign(m_lists->sounds.Rows());
    lists.wallpapers.Assign(m_lists->wallpapers.Rows());
    lists.savers.Assign(m_lists->savers.Lines());
}
