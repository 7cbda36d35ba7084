/*
 * Makes a checkable push button and registers its accessible interface; it sets up no exclusive
 * group itself.
 */
#include "controls/TToggleButton.h"

#include "controls/ToggleButtonAccessible.h"
#include "platform/vcl/AccessibleFactory.h"

TToggleButton::TToggleButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    QAccessible::installFactory(&vcl::CreateAccessible<ToggleButtonAccessible, TToggleButton>);
    setCheckable(true);
    // Inside a dialog, Enter does not press the button merely because it has the focus.
    setAutoDefault(false);
}
