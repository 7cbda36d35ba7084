/*
 * Gives a splitter's handle the separator role; QAccessibleWidget supplies the rest.
 */
#include "platform/vcl/SplitterHandleAccessible.h"

#include <QSplitterHandle>

namespace vcl {

SplitterHandleAccessible::SplitterHandleAccessible(QSplitterHandle* handle)
    : QAccessibleWidget(handle, QAccessible::Separator)
{
}

} // namespace vcl
