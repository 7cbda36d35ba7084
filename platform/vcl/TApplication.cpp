#include "platform/vcl/TApplication.h"

#include "platform/host/Host.h"

namespace vcl {

void TApplication::ShowException(const std::exception& error) const
{
    host::Host::Current().ShowMessageBox(host::BoxKind::AppError, m_title, error.what());
}

TApplication& Application()
{
    static TApplication application;
    return application;
}

} // namespace vcl
