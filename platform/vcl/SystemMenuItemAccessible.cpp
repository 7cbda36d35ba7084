#include "platform/vcl/SystemMenuItemAccessible.h"

#include "platform/vcl/SystemMenuPopup.h"

#include <QAction>
#include <QKeySequence>
#include <QTimer>

namespace vcl {

namespace {

// The item's text before its key text ("Close\tAlt+F4"), without mnemonic marks: "&&" is a plain "&".
QString ItemName(const QString& text)
{
    const QString label = text.section(u'\t', 0, 0);
    QString plain;
    plain.reserve(label.size());
    for (qsizetype i = 0; i < label.size(); ++i) {
        // The mark is skipped and the character after it is always copied: "&Close" gives "Close",
        // "A && B" gives "A & B", and a lone "&" at the end stays.
        if (label[i] == u'&' && i + 1 < label.size())
            ++i;
        plain += label[i];
    }
    return plain;
}

} // namespace

SystemMenuItemAccessible::SystemMenuItemAccessible(SystemMenuPopup* menu, QAction* action)
    : PartAccessible(menu), m_menu(menu), m_action(action)
{
}

bool SystemMenuItemAccessible::isValid() const { return m_menu && m_action; }

QObject* SystemMenuItemAccessible::object() const { return m_action; }

QString SystemMenuItemAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    switch (t) {
    case QAccessible::Name:
        return ItemName(m_action->text());
    case QAccessible::Accelerator: {
        // The key written after the tab, else the mnemonic.
        const QString keys = m_action->text().section(u'\t', 1);
        if (!keys.isEmpty())
            return keys;
        // "&Move" without key text gives Alt+M; a text without a mark gives an empty sequence.
        const QKeySequence mnemonic = QKeySequence::mnemonic(m_action->text());
        return mnemonic.isEmpty() ? QString() : mnemonic.toString(QKeySequence::NativeText);
    }
    default:
        return {};
    }
}

QRect SystemMenuItemAccessible::rect() const
{
    return isValid() ? OnScreen(m_menu, m_menu->actionGeometry(m_action)) : QRect();
}

QAccessible::Role SystemMenuItemAccessible::role() const
{
    if (m_action && m_action->isSeparator())
        return QAccessible::Separator;
    // Qt's bridge passes no checkable state to the bus, so an item with a tick says so by its
    // role, as a check box that is checked or not.
    return m_action && m_action->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
}

QAccessible::State SystemMenuItemAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.invisible = !m_menu->isVisible();
    s.disabled = !m_action->isEnabled();
    s.focusable = !m_action->isSeparator();
    s.focused = m_menu->activeAction() == m_action;
    s.hotTracked = s.focused;
    s.checkable = m_action->isCheckable();
    s.checked = m_action->isChecked();
    return s;
}

// A disabled item still counts as pressable here; Press() is what turns it down.
bool SystemMenuItemAccessible::Pressable() const { return isValid() && !m_action->isSeparator(); }

void SystemMenuItemAccessible::Press()
{
    if (!m_action->isEnabled())
        return;
    // A command may open a modal window; the bus call returns before it does.
    QTimer::singleShot(0, m_menu, [menu = m_menu, action = m_action] {
        // The lambda holds its own QPointers, so a menu refilled before the timer fires shows up
        // as a null action and nothing is sent.
        if (!menu || !action)
            return;
        // Hidden first, so that the menu is not still open while a modal window started by the
        // command runs.
        menu->hide();
        action->trigger();
    });
}

} // namespace vcl
