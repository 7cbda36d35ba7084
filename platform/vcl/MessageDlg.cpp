#include "platform/vcl/MessageDlg.h"

#include "platform/vcl/TApplication.h"
#include "platform/win/System.h"

namespace vcl {

int MessageDlg(const std::string& text, TMsgDlgType type, int helpContext)
{
    (void)helpContext; // the boxes carry no Help button
    switch (type) {
    case TMsgDlgType::mtWarning:
        win::MessageBeep(win::MB_ICONEXCLAMATION);
        win::ShowMessageBox(host::BoxKind::Warning, "Warning", text);
        break;
    case TMsgDlgType::mtError:
        win::MessageBeep(win::MB_ICONHAND);
        win::ShowMessageBox(host::BoxKind::Error, "Error", text);
        break;
    case TMsgDlgType::mtInformation:
        win::MessageBeep(win::MB_ICONASTERISK);
        win::ShowMessageBox(host::BoxKind::Information, "Information", text);
        break;
    case TMsgDlgType::mtCustom:
        win::MessageBeep(win::MB_OK);
        win::ShowMessageBox(host::BoxKind::Plain, Application().Title(), text);
        break;
    }
    return mrOk;
}

} // namespace vcl
