/*
 * Keeps a form's frame, client widget and native window in step and carries out its system
 * commands. Menu choices, Alt+F4 and the frame's mouse commands go through SendSysCommand to
 * WndProc, WMSysCommand and DefaultSysCommand, so a derived form can step in at either virtual
 * method. The handle and the controls are made late, at the latest just before the first showing.
 * A modal showing runs its own event loop; ShowModal, SetModalResult and closeEvent share the
 * result and the loop pointer, and a close that the query allows ends the loop.
 */
#include "platform/vcl/TForm.h"

#include "platform/vcl/AccessibleFactory.h"
#include "platform/vcl/ControlMenuKey.h"
#include "platform/vcl/DialogKeys.h"
#include "platform/vcl/FormAccessible.h"
#include "platform/vcl/FormFramePainter.h"
#include "platform/vcl/FrameMouse.h"
#include "platform/vcl/OutlineAccessible.h"
#include "platform/vcl/SplitterHandleAccessible.h"
#include "platform/vcl/SystemMenuPopup.h"
#include "platform/vcl/TApplication.h"
#include "platform/vcl/WindowMover.h"
#include "platform/win/Menu.h"
#include "platform/win/Shell.h"
#include "platform/win/System.h"
#include "platform/win/Window.h"
#include "platform/win/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QSplitterHandle>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QTreeWidget>
#include <QWindow>

namespace vcl {

namespace {

// Read back by RequestHelp. A widget without the property reads as 0, so 0 means that it has no
// help context of its own.
const char* const kHelpContextProperty = "tessalyHelpContext";

template <typename Handler>
void AddShortcut(TForm* form, const QKeySequence& keys, Handler handler)
{
    auto* shortcut = new QShortcut(keys, form);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, form, handler);
}

} // namespace

TForm::TForm(std::string className, TBorderStyle borderStyle, TBorderIcons borderIcons)
    // A dialog is a window of the dialog type, so the window manager keeps it above the window it
    // belongs to.
    : QWidget(nullptr, (borderStyle == TBorderStyle::bsDialog ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint),
      m_className(std::move(className)),
      m_borderIcons(borderIcons),
      m_frame(borderStyle, borderIcons),
      m_clientArea(new QWidget(this)),
      m_systemMenu(new SystemMenuPopup(this)),
      m_mover(new WindowMover(this)),
      m_dialogKeys(new DialogKeys(this))
{
    // Each form asks for these again; Qt keeps a factory that is already installed only once.
    QAccessible::installFactory(&CreateAccessible<FormAccessible, TForm>);
    QAccessible::installFactory(&CreateAccessible<SplitterHandleAccessible, QSplitterHandle>);
    QAccessible::installFactory(&CreateAccessible<OutlineAccessible, QTreeWidget>);
    m_clientArea->setAutoFillBackground(true);
    // Its own arrow, so that a sizing cursor the frame showed stops at the client area.
    m_clientArea->setCursor(Qt::ArrowCursor);
    QPalette palette = m_clientArea->palette();
    palette.setColor(QPalette::Window, SystemColor(win::COLOR_BTNFACE));
    m_clientArea->setPalette(palette);
    ApplyFrame(QSize(0, 0));

    // The commands go through SendSysCommand rather than straight to DefaultSysCommand, so that an
    // overridden WMSysCommand sees them too.
    m_frameMouse = new FrameMouse(this, m_frame, m_systemMenu, m_mover,
                                  {[this](win::UINT id) { SendSysCommand(id); }, [this] { ShowSystemMenu(false); }});
    m_controlMenuKey = new ControlMenuKey(this, m_frame, [this] { ShowSystemMenu(true); });
    // The caption shows the form active while its menu is open, as on Windows.
    connect(m_systemMenu, &QMenu::aboutToShow, this, [this] { update(); });
    connect(m_systemMenu, &QMenu::aboutToHide, this, [this] { update(); });
    connect(m_systemMenu, &QMenu::triggered, this,
            [this](QAction* action) { SendSysCommand(SystemMenuPopup::ItemId(action)); });
    AddShortcut(this, QKeySequence(Qt::ALT | Qt::Key_Space), [this] { ShowSystemMenu(true); });
    AddShortcut(this, QKeySequence(Qt::ALT | Qt::Key_F4), [this] { SendSysCommand(win::SC_CLOSE); });
    AddShortcut(this, QKeySequence(Qt::Key_F1), [this] { RequestHelp(); });
}

TForm::~TForm()
{
    // A form deleted during its modal showing must still end the loop. ShowModal then finds its
    // guarded pointer null and returns without touching a member.
    if (m_modalLoop)
        m_modalLoop->quit();
    if (m_handle) {
        // The registered procedure holds this form's pointer, so it goes first. The menu is reset
        // while the handle is still registered. A form whose handle was never made has nothing to
        // undo.
        win::UnregisterWindowProc(m_handle);
        win::GetSystemMenu(m_handle, win::TRUE);
        win::UnregisterWindow(m_handle);
    }
}

void TForm::SetCaption(const std::string& caption)
{
    m_caption = caption;
    // The desktop's task lists and tools that find windows by name read the title.
    setWindowTitle(QString::fromStdString(caption));
    update();
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    // Taken before the frame changes: the client area keeps its size and the outer window grows or
    // shrinks around it.
    const QSize client = m_clientArea->size();
    m_frame = FormFrame(style, m_borderIcons);
    ApplyFrame(client);
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    const QSize client = m_clientArea->size();
    m_borderIcons = icons;
    m_frame = FormFrame(m_frame.BorderStyle(), icons);
    ApplyFrame(client);
}

QPoint TForm::Place() const
{
    return win::GetWindowOrigin(const_cast<TForm*>(this));
}

void TForm::SetClientSize(int width, int height) { ApplyFrame(QSize(std::max(0, width), std::max(0, height))); }

int TForm::ClientWidth() const { return m_clientArea->width(); }

int TForm::ClientHeight() const { return m_clientArea->height(); }

void TForm::ApplyFrame(QSize client)
{
    const QSize outer = m_frame.OuterSize(client);
    // A sizing frame follows the pointer to show its arrows.
    setMouseTracking(m_frame.Resizable());
    if (m_frame.Resizable()) {
        // The smallest sizing window still shows its frame, caption and boxes.
        setMinimumSize(m_frame.OuterSize(QSize(3 * FormFrame::kButtonSize, 0)));
        // An earlier fixed frame left its size as the maximum, which has to be lifted before the
        // window can be resized.
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(outer);
    } else {
        setFixedSize(outer);
    }
    // Worked out from size(), not from outer, because the minimum may have made the window larger:
    // a sizing form asked for a client width of 0 still gets room for three buttons. It is set
    // here as well as in resizeEvent, since Qt holds back the resize event of a hidden window
    // until it is shown.
    m_clientArea->setGeometry(m_frame.ClientRect(size()));
    update();
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_clientArea->setGeometry(m_frame.ClientRect(size()));
}

void TForm::SetCancelButton(QPushButton* button) { m_dialogKeys->SetCancelButton(button); }

void TForm::SetControlHelpContext(QWidget* control, int context)
{
    if (control)
        control->setProperty(kHelpContextProperty, context);
}

void TForm::RequestHelp()
{
    int context = m_helpContext;
    // Climbs from the focused widget towards the form, and the nearest context other than 0 wins.
    // With 0 on an edit field, 12 on its parent and 5 on the form, the result is 12.
    for (QWidget* widget = QApplication::focusWidget(); widget && widget != this; widget = widget->parentWidget()) {
        const int own = widget->property(kHelpContextProperty).toInt();
        if (own != 0) {
            context = own;
            break;
        }
    }
    HelpRequested(context);
}

void TForm::HelpRequested(int context) { (void)context; }

int TForm::ShowModal()
{
    // A form that is already in its modal loop is not shown a second time; the inner call returns
    // mrNone at once.
    if (m_modalLoop)
        return mrNone;
    // Qt takes a window's modality only while it is hidden.
    if (isVisible())
        hide();
    // Cleared before the showing, or the result of the last one would be returned when this one is
    // just closed.
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    // A modal window with no owner of its own belongs to the shown main form, so it stands above
    // the main form even when that stays on top.
    QWidget* mainForm = Application().MainForm();
    (void)Handle();
    // Handle() above has made the native window, so windowHandle() can be used here before the
    // form is shown. A transient parent that is already set is kept.
    if (mainForm && mainForm != this && mainForm->isVisible() && !mainForm->isMinimized()
        && mainForm->windowHandle() && !windowHandle()->transientParent())
        windowHandle()->setTransientParent(mainForm->windowHandle());
    QEventLoop loop;
    m_modalLoop = &loop;
    QPointer<TForm> alive(this);
    show();
    loop.exec(QEventLoop::DialogExec);
    // A handler run by the loop may have deleted the form; from here on no member may be touched
    // in that case.
    if (!alive)
        return mrCancel;
    m_modalLoop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    // The loop can also end without a result, for instance when the application quits, and that
    // counts as a cancel.
    return m_modalResult != mrNone ? m_modalResult : mrCancel;
}

void TForm::SetModalResult(int result)
{
    m_modalResult = result;
    // Closing goes through closeEvent, so the close query can still refuse. Outside a modal
    // showing the result is only stored.
    if (result != mrNone && m_modalLoop)
        close();
}

void TForm::FormCloseQuery(bool& canClose) { canClose = true; }

void TForm::FormClose() {}

void TForm::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        // The refused result is forgotten. Otherwise a refused mrOk would still be returned when
        // the user later closes the form from its menu.
        m_modalResult = mrNone;
        return;
    }
    // Runs while the modal result is still as it was set, so a form closed without one shows
    // mrNone here; mrCancel is filled in afterwards.
    FormClose();
    event->accept();
    if (m_modalLoop) {
        if (m_modalResult == mrNone)
            m_modalResult = mrCancel;
        m_modalLoop->quit();
    }
}

win::LRESULT TForm::WndProc(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam)
{
    (void)lParam;
    switch (msg) {
    case win::WM_SYSCOMMAND:
        WMSysCommand(wParam);
        return 0;
    case win::WM_CLOSE:
        close();
        return 0;
    // Only asks whether the form would close; nothing is closed here.
    case win::WM_QUERYENDSESSION: {
        bool canClose = true;
        FormCloseQuery(canClose);
        return canClose ? win::TRUE : win::FALSE;
    }
    default:
        return 0;
    }
}

win::HWND TForm::Handle() const
{
    const_cast<TForm*>(this)->HandleNeeded();
    return m_handle;
}

void TForm::HandleNeeded()
{
    if (m_handleMade)
        return;
    // Set before the work, so that a call coming back while the native window is being made
    // returns at once. A registration that fails is not tried again, and the handle stays 0.
    m_handleMade = true;
    (void)winId();
    m_handle = win::RegisterWindow(this, m_className);
    if (!m_handle)
        return;
    win::RegisterWindowProc(m_handle, [this](win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
        return WndProc(msg, wParam, lParam);
    });
    // A dialog's system menu holds Move and Close alone, as Windows 3.1 gives its dialogs.
    if (BorderStyle() == TBorderStyle::bsDialog) {
        // The border style counts at this moment, when the handle is made.
        const win::HMENU menu = win::GetSystemMenu(m_handle, win::FALSE);
        for (const win::UINT command : {win::SC_RESTORE, win::SC_SIZE, win::SC_MINIMIZE, win::SC_MAXIMIZE})
            win::DeleteMenu(menu, command, win::MF_BYCOMMAND);
    }
}

void TForm::ControlsNeeded()
{
    if (m_controlsMade)
        return;
    // Set first, so that a CreateControls that leads back here does not make the controls twice.
    m_controlsMade = true;
    CreateControls();
}

void TForm::setVisible(bool visible)
{
    // Registered before it is mapped, so that other programs find it under its class from the
    // moment it can be seen.
    if (visible) {
        HandleNeeded();
        // The controls must exist before the base class shows the window, because showEvent calls
        // FormShow, which may use them.
        ControlsNeeded();
    }
    QWidget::setVisible(visible);
}

void TForm::WMSysCommand(win::UINT id) { DefaultSysCommand(id); }

void TForm::DefaultSysCommand(win::UINT id)
{
    // The low four bits of a standard command are Windows' own.
    switch (id & 0xFFF0) {
    // The mask makes 0xF012, a move begun with the mouse, the same as 0xF010, SC_MOVE.
    case win::SC_MINIMIZE:
        showMinimized();
        break;
    case win::SC_MAXIMIZE:
        if (m_frame.HasMaximize())
            showMaximized();
        break;
    case win::SC_RESTORE:
        showNormal();
        break;
    case win::SC_CLOSE:
        close();
        break;
    case win::SC_SCREENSAVE:
        win::StartScreenSaver();
        break;
    // A maximised form is neither moved nor sized, so both commands do nothing until it is
    // restored.
    case win::SC_MOVE:
        if (!isMaximized())
            m_mover->BeginKeyboardMove();
        break;
    case win::SC_SIZE:
        if (m_frame.Resizable() && !isMaximized())
            m_mover->BeginKeyboardSize();
        break;
    default:
        break;
    }
}

void TForm::SendSysCommand(win::UINT id)
{
    if (!Handle()) {
        // A host without handles for own windows: the form is its own window procedure.
        WMSysCommand(id);
        return;
    }
    // Dispatched to the procedure registered in HandleNeeded, which calls WndProc. Both this path
    // and the direct call above end in WMSysCommand.
    win::MSG msg;
    msg.hwnd = m_handle;
    msg.message = win::WM_SYSCOMMAND;
    msg.wParam = id;
    win::DispatchMessage(&msg);
}

void TForm::ShowSystemMenu(bool fromKeyboard)
{
    if (!m_frame.HasSystemMenu())
        return;
    SystemMenuState state;
    state.minimized = isMinimized();
    state.maximized = isMaximized();
    state.resizable = m_frame.Resizable();
    state.hasMinimize = m_frame.HasMinimize();
    state.hasMaximize = m_frame.HasMaximize();
    // Filled anew at each opening, so that changes to the handle's menu and the form's present
    // state both show.
    m_systemMenu->Fill(win::GetMenuItems(win::GetSystemMenu(Handle(), win::FALSE)), state);
    const QRect box = m_frame.SysMenuRect(size());
    // The menu hangs from the control-menu box, over the caption's lower line.
    m_systemMenu->popup(mapToGlobal(QPoint(box.isNull() ? 0 : box.left(), m_frame.CaptionLine(size()).top())));
    // Lights the first item that can be chosen, passing over disabled ones and separators. A menu
    // opened with the mouse starts with none lit by this step.
    if (fromKeyboard)
        for (QAction* action : m_systemMenu->actions())
            if (action->isEnabled() && !action->isSeparator()) {
                m_systemMenu->setActiveAction(action);
                break;
            }
}

void TForm::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    // The system colours are fetched at each painting. A lit control-menu key takes precedence
    // over a button pushed with the mouse.
    FormFramePainter(m_frame, FrameColors::FromSystem())
        .Paint(painter, size(), QString::fromStdString(m_caption), isActiveWindow() || m_systemMenu->isVisible(),
               m_controlMenuKey->Lit() ? FrameHit::SysMenu : m_frameMouse->PushedButton());
}

void TForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange)
        update();
    QWidget::changeEvent(event);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, as when the desktop restores the form. It
    // must not centre the form again or repeat FormShow.
    if (event->spontaneous())
        return;
    // Centres the outer window, frame included: a form 400 wide on a screen 1024 wide gets its
    // left edge at 312.
    if (m_position == TPosition::poScreenCenter)
        Move((win::GetSystemMetrics(win::SM_CXSCREEN) - width()) / 2,
             (win::GetSystemMetrics(win::SM_CYSCREEN) - height()) / 2);
    // Showing a window makes it the active one, as ShowWindow does.
    if (!isMinimized())
        activateWindow();
    // An exception must not escape into Qt's event handling; Guard shows it in the error box and
    // the showing goes on.
    Application().Guard([this] { FormShow(); });
}

} // namespace vcl
