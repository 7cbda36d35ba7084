#include "platform/vcl/MessageDlg.h"

#include "platform/host/WindowSystem.h"
#include "platform/vcl/TApplication.h"

namespace vcl {

int MessageDlg(const std::string& text, TMsgDlgType type, int helpContext)
{
    (void)helpContext; // the boxes carry no Help button
    switch (type) {
    case TMsgDlgType::mtWarning:
        host::WindowSystem::Current().ShowMessageBox(host::BoxKind::Warning, "Warning", text);
        break;
    case TMsgDlgType::mtError:
        host::WindowSystem::Current().ShowMessageBox(host::BoxKind::Error, "Error", text);
        break;
    case TMsgDlgType::mtInformation:
        host::WindowSystem::Current().ShowMessageBox(host::BoxKind::Information, "Information", text);
        break;
    case TMsgDlgType::mtCustom:
        host::WindowSystem::Current().ShowMessageBox(host::BoxKind::Plain, Application().Title(), text);
        break;
    }
    return mrOk;
}

} // namespace vcl
