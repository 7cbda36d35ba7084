/*
 * Draws a small frameless window that stands for a minimised one and gives that window back on
 * request. Follow hears of state changes and decides whether to show or hide the icon. The input
 * handlers only ask X to restore the window; the icon itself goes when Follow hears that the
 * window is no longer iconic. It stands for one window at a time, kept in m_window.
 */
#include "platform/host/desktop/DesktopIcon.h"

#include "platform/host/desktop/X11Windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace host {

DesktopIcon::DesktopIcon(X11Connection& x)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_x(x)
{
    resize(kWidth, kMargin + kIconSize + kMargin + kTitleHeight);
}

void DesktopIcon::Follow(xcb_window_t window, bool iconic)
{
    // Only the window the icon stands for may hide it; news that some other window is not iconic
    // leaves it alone.
    if (!iconic) {
        if (window == m_window) {
            hide();
            m_window = XCB_NONE;
        }
        return;
    }
    if (TaskbarShown())
        return;
    // QWidget::find knows only this process's widgets, so a window without one gets an empty
    // title.
    const QWidget* widget = QWidget::find(WId(window));
    const QString title = widget ? widget->windowTitle() : QString();
    m_window = window;
    setWindowTitle(title);
    setAccessibleName(title);
    const QRect screen = QApplication::primaryScreen()->geometry();
    // QRect::bottom() is the last row inside, hence the + 1. On a screen of 1080 rows from 0 it is
    // 1079, and with a height of 4 + 32 + 4 + 18 = 58 the icon's top lands at 1079 + 1 - 58 - 4 =
    // 1018.
    move(screen.left() + kMargin, screen.bottom() + 1 - height() - kMargin);
    // Its class tells other programs what it is, as our other windows' classes do.
    const char wmClass[] = "DesktopIcon\0DesktopIcon";
    // WM_CLASS holds two strings, each ended by a null: sizeof counts the one inside and the final
    // one, 24 bytes in all.
    m_x.SetProperty(xcb_window_t(winId()), XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof wmClass, wmClass);
    show();
    raise();
    activateWindow();
}

bool DesktopIcon::TaskbarShown()
{
    // Far more clients and window types than any session has.
    constexpr std::uint32_t kMaxClients = 1024;
    constexpr std::uint32_t kMaxTypes = 16;
    // EWMH: the root names a check window, which names itself, while a manager runs.
    const xcb_atom_t check = m_x.Atom(XAtom::_NET_SUPPORTING_WM_CHECK);
    const auto rootCheck = m_x.GetProperty(m_x.Root(), check, XCB_ATOM_WINDOW, 1);
    const auto child = rootCheck ? X11Connection::FirstValue(*rootCheck, XCB_ATOM_WINDOW) : std::nullopt;
    const auto childCheck = child ? m_x.GetProperty(*child, check, XCB_ATOM_WINDOW, 1) : std::nullopt;
    // The root's property can outlive the manager that set it, so the window it names must also
    // name itself. Without that proof the client list may be stale, and no taskbar is assumed.
    if (!childCheck || X11Connection::FirstValue(*childCheck, XCB_ATOM_WINDOW) != child)
        return false;
    const auto clients = m_x.GetProperty(m_x.Root(), m_x.Atom(XAtom::_NET_CLIENT_LIST), XCB_ATOM_WINDOW, kMaxClients);
    if (!clients || (*clients)->format != 32)
        return false;
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(clients->get()));
    // The length is in bytes and each window id takes 4, so 12 bytes are 3 clients.
    const int count = xcb_get_property_value_length(clients->get()) / 4;
    const xcb_atom_t dock = m_x.Atom(XAtom::_NET_WM_WINDOW_TYPE_DOCK);
    for (int i = 0; i < count; ++i) {
        const auto types = m_x.GetProperty(windows[i], m_x.Atom(XAtom::_NET_WM_WINDOW_TYPE), XCB_ATOM_ATOM, kMaxTypes);
        if (!types || (*types)->format != 32)
            continue;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(types->get()));
        const int atomCount = xcb_get_property_value_length(types->get()) / 4;
        if (std::find(atoms, atoms + atomCount, dock) != atoms + atomCount)
            return true;
    }
    return false;
}

void DesktopIcon::RestoreWindow()
{
    if (m_window != XCB_NONE)
        X11Windows(m_x).Restore(m_window);
}

void DesktopIcon::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QIcon icon = QApplication::windowIcon();
    icon.paint(&painter, QRect((width() - kIconSize) / 2, kMargin, kIconSize, kIconSize));
    // The title under the picture, framed in the highlight while the icon has the focus.
    const QRect title(0, height() - kTitleHeight, width(), kTitleHeight);
    const bool focused = isActiveWindow();
    painter.fillRect(title, focused ? QColor(0, 0, 128) : QColor(Qt::white));
    painter.setPen(focused ? Qt::white : Qt::black);
    painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, windowTitle());
}

void DesktopIcon::changeEvent(QEvent* event)
{
    // The title's highlight follows the focus.
    if (event->type() == QEvent::ActivationChange)
        update();
    QWidget::changeEvent(event);
}

void DesktopIcon::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        RestoreWindow();
}

void DesktopIcon::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        RestoreWindow();
    else
        QWidget::keyPressEvent(event);
}

} // namespace host
