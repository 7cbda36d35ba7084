#pragma once
// The tabbed notebook on the accessibility bus: a page tab list whose children are its tabs,
// named by their captions, and then the pages.
#include "platform/vcl/PartsAccessible.h"

#include <vector>

class NotebookTabAccessible;
class TabbedNotebook;

class TabbedNotebookAccessible : public vcl::PartsAccessible {
public:
    explicit TabbedNotebookAccessible(TabbedNotebook* notebook);

protected:
    int PartCount() const override;
    // Made when first asked for: pages are added after the notebook is made.
    QAccessibleInterface* Part(int index) const override;

private:
    mutable std::vector<NotebookTabAccessible*> m_tabs;
};
