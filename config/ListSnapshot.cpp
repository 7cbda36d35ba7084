/*
 * Keeps a whole ProgramLists value: Take overwrites any earlier one, and Restore leaves it held,
 * so it can run again.
 */
#include "config/ListSnapshot.h"

void ListSnapshot::Take(const ProgramLists& lists) { m_lists = lists; }

void ListSnapshot::Restore(ProgramLists& lists) const
{
    if (!m_lists)
        return;
    lists.Launch.Assign(m_lists->Launch.Rows());
    lists.Sounds.Assign(m_lists->Sounds.Rows());
    lists.Wallpapers.Assign(m_lists->Wallpapers.Rows());
    lists.Savers.Assign(m_lists->Savers.Rows());
}
