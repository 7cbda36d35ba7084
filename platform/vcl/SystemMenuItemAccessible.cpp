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
        if (label[i] == u'&' && i + 1 < label.size())
            ++i;
        plain += label[i];
    }
    return plain;
}

} // namespace

SystemMenuItemAccessible::SystemMenuItemAccessible(SystemMenuPopup* menu, QAction* action)
    : m_menu(menu), m_action(action)
{
}

bool SystemMenuItemAccessible::isValid() const { return m_menu && m_action; }

QObject* SystemMenuItemAccessible::object() const { return m_action; }

QWindow* SystemMenuItemAccessible::window() const { return m_menu ? m_menu->windowHandle() : nullptr; }

QAccessibleInterface* SystemMenuItemAccessible::parent() const { return QAccessible::queryAccessibleInterface(m_menu); }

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
        const QKeySequence mnemonic = QKeySequence::mnemonic(m_action->text());
        return mnemonic.isEmpty() ? QString() : mnemonic.toString(QKeySequence::NativeText);
    }
    default:
        return {};
    }
}

QRect SystemMenuItemAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect item = m_menu->actionGeometry(m_action);
    return QRect(m_menu->mapToGlobal(item.topLeft()), item.size());
}

QAccessible::Role SystemMenuItemAccessible::role() const
{
    return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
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

void* SystemMenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList SystemMenuItemAccessible::actionNames() const
{
    if (!isValid() || m_action->isSeparator())
        return {};
    return {pressAction()};
}

void SystemMenuItemAccessible::doAction(const QString& actionName)
{
    if (actionName != pressAction() || !isValid() || m_action->isSeparator() || !m_action->isEnabled())
        return;
    // A command may open a modal window; the bus call returns before it does.
    QTimer::singleShot(0, m_menu, [menu = m_menu, action = m_action] {
        if (!menu || !action)
            return;
        menu->hide();
        action->trigger();
    });
}

QStringList SystemMenuItemAccessible::keyBindingsForAction(const QString&) const { return {}; }

} // namespace vcl
