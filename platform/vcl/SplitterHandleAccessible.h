#pragma once
// A splitter's handle on the accessibility bus: the separator between the two panes it moves,
// where the toolkit gives it a role the bridge reads as unknown.
#include <QAccessibleWidget>

class QSplitterHandle;

namespace vcl {

class SplitterHandleAccessible : public QAccessibleWidget {
public:
    explicit SplitterHandleAccessible(QSplitterHandle* handle);
};

} // namespace vcl
