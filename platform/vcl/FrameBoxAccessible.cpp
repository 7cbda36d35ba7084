/*
 * Describes one caption box to accessibility clients by asking the form's frame layout for the
 * box's rectangle at each query, so nothing is cached when the form is resized. An empty rectangle
 * means the box is not there, and visibility, actions and pressing all follow from that. Actions
 * pass through the base class, which calls Press only while the box is shown.
 */
#include "platform/vcl/FrameBoxAccessible.h"

#include "platform/vcl/SystemMenuPopup.h"
#include "platform/vcl/TForm.h"
#include "platform/win/Menu.h"
#include "platform/win/MessageQueue.h"

namespace vcl {

FrameBoxAccessible::FrameBoxAccessible(TForm* form, FrameHit box) : PartAccessible(form), m_form(form), m_box(box) {}

QRect FrameBoxAccessible::FrameRect() const
{
    // The form pointer clears itself when the form is destroyed, after which the box has no
    // rectangle and so counts as not shown.
    if (!m_form)
        return {};
    const FormFrame& frame = m_form->Frame();
    const QSize outer = m_form->size();
    switch (m_box) {
    case FrameHit::SysMenu:
        return frame.SysMenuRect(outer);
    case FrameHit::MinButton:
        return frame.MinButtonRect(outer);
    case FrameHit::MaxButton:
        return frame.MaxButtonRect(outer);
    default:
        return {};
    }
}

bool FrameBoxAccessible::Shown() const { return !FrameRect().isNull(); }

QRect FrameBoxAccessible::rect() const { return OnScreen(m_form, FrameRect()); }

QAccessibleInterface* FrameBoxAccessible::OpenMenu() const
{
    // The menu counts as a child only while it is visible, so the child count changes between 0
    // and 1 as it opens and closes.
    if (m_box != FrameHit::SysMenu || !m_form || !m_form->SystemMenu()->isVisible())
        return nullptr;
    return QAccessible::queryAccessibleInterface(m_form->SystemMenu());
}

QAccessibleInterface* FrameBoxAccessible::child(int index) const { return index == 0 ? OpenMenu() : nullptr; }

int FrameBoxAccessible::childCount() const { return OpenMenu() ? 1 : 0; }

int FrameBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Without the null check, a null child would equal the null of a closed menu and be reported
    // at index 0.
    return child && child == OpenMenu() ? 0 : -1;
}

QAccessibleInterface* FrameBoxAccessible::childAt(int x, int y) const
{
    QAccessibleInterface* menu = OpenMenu();
    return menu && menu->rect().contains(x, y) ? menu : nullptr;
}

QString FrameBoxAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return {};
    switch (m_box) {
    case FrameHit::SysMenu:
        return QStringLiteral("System");
    case FrameHit::MinButton:
        return QStringLiteral("Minimize");
    case FrameHit::MaxButton:
        return QStringLiteral("Maximize");
    default:
        return {};
    }
}

QAccessible::Role FrameBoxAccessible::role() const
{
    return m_box == FrameHit::SysMenu ? QAccessible::ButtonMenu : QAccessible::PushButton;
}

QAccessible::State FrameBoxAccessible::state() const
{
    QAccessible::State s;
    s.invisible = !m_form || !m_form->isVisible() || !Shown();
    if (m_box == FrameHit::SysMenu) {
        s.hasPopup = true;
        s.expanded = OpenMenu() != nullptr;
        s.collapsed = !s.expanded;
    }
    return s;
}

QStringList FrameBoxAccessible::actionNames() const
{
    QStringList names = PartAccessible::actionNames();
    // The base list is empty while the box is not shown, and then the show-menu action is not
    // offered either.
    if (m_box == FrameHit::SysMenu && !names.isEmpty())
        names.prepend(showMenuAction());
    return names;
}

void FrameBoxAccessible::doAction(const QString& actionName)
{
    // Showing the menu is the same act as pressing the box, so the name is translated and the base
    // class's check applies to both.
    PartAccessible::doAction(actionName == showMenuAction() && m_box == FrameHit::SysMenu ? pressAction() : actionName);
}

void FrameBoxAccessible::Press()
{
    // The form is not null here: doAction has found the box shown, which needs a living form.
    if (m_box == FrameHit::SysMenu) {
        // As from the keyboard: the menu opens with its first item lit.
        m_form->ShowSystemMenu(true);
        return;
    }
    // Posted, as a click on the box sends it once the press is over.
    const win::UINT command = m_box == FrameHit::MinButton ? win::SC_MINIMIZE : win::SC_MAXIMIZE;
    win::PostMessage(m_form->Handle(), win::WM_SYSCOMMAND, command, 0);
}

QStringList FrameBoxAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (m_box == FrameHit::SysMenu && actionNames().contains(actionName))
        return {QStringLiteral("Alt+Space")};
    return {};
}

} // namespace vcl
