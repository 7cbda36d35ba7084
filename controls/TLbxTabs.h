#pragma once
// A standard list box that always expands the tabs of its items, at stops set in dialog units.
#include "platform/types/WinTypes.h"

#include <QListWidget>

#include <cstdint>
#include <vector>

class TLbxTabs : public QListWidget {
    Q_OBJECT
public:
    explicit TLbxTabs(QWidget* parent);

    // LB_SETTABSTOPS with one position in dialog units: the stops repeat at its multiples. A
    // count of 0 goes back to the list box's default stops; only one position is carried.
    void SetTabStop(std::int16_t count, std::int16_t position);
    // The stops in pixels, in the system font's dialog base unit.
    std::vector<std::int16_t> TabStopPixels() const;

private:
    std::vector<std::int16_t> m_dialogUnits;
};
