#include "platform/vcl/TApplication.h"

#include "platform/host/Processes.h"
#include "platform/vcl/TMessageForm.h"
#include "platform/win/System.h"
#include "platform/win/Window.h"

#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace vcl {

TApplication::TApplication() = default;

TApplication::~TApplication() { DestroyHandle(); }

void TApplication::DestroyHandle()
{
    if (m_mainForm)
        m_mainForm->removeEventFilter(this);
    if (m_handle)
        win::UnregisterWindow(m_handle);
    m_window.reset();
    m_mainForm = nullptr;
    m_handle = 0;
    SetOnEndRequest({});
}

void TApplication::SetOnEndRequest(std::function<void()> handler)
{
    // Without a handler set there is nothing to drop, and no host need be installed.
    if (!handler && !m_hearsEndRequest)
        return;
    m_hearsEndRequest = bool(handler);
    host::Processes::Current().OnEndRequest(std::move(handler));
}

void TApplication::SetTitle(std::string title)
{
    m_title = std::move(title);
    if (m_window)
        m_window->setWindowTitle(QString::fromStdString(m_title));
}

void TApplication::CreateHandle(QWidget* mainForm)
{
    // A window made again is registered anew at its own first turn.
    if (m_handle)
        win::UnregisterWindow(m_handle);
    m_handle = 0;
    m_mainForm = mainForm;
    m_window = std::make_unique<QWidget>();
    m_window->setWindowTitle(QString::fromStdString(m_title));
    if (mainForm)
        mainForm->installEventFilter(this);
    QMetaObject::invokeMethod(m_window.get(), [this] { RegisterHandle(); }, Qt::QueuedConnection);
}

void TApplication::RegisterHandle()
{
    if (m_window && !m_handle)
        m_handle = win::RegisterWindow(m_window.get(), "TApplication", m_mainForm);
}

win::HWND TApplication::Handle()
{
    RegisterHandle();
    return m_handle;
}

bool TApplication::eventFilter(QObject* watched, QEvent* event)
{
    // Other copies read whether the program is iconic from the application window.
    if (watched == m_mainForm && event->type() == QEvent::WindowStateChange)
        win::RepublishWindow(m_handle);
    return false;
}

void TApplication::ShowException(const std::exception& error) const
{
    if (m_unattended) {
        std::fprintf(stderr, "%s: %s\n", m_title.c_str(), error.what());
        return;
    }
    win::MessageBeep(win::MB_ICONHAND);
    TMessageForm::Show(host::BoxKind::AppError, m_title, error.what());
}

TApplication& Application()
{
    // Never destroyed: an exit() from inside a library runs static destructors while windows still use it.
    static TApplication& application = *new TApplication;
    return application;
}

} // namespace vcl
