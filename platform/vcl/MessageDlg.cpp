/*
 * Maps each dialog type to a beep, a box kind and a caption, then shows the box.
 */
#include "platform/vcl/MessageDlg.h"

#include "platform/vcl/TApplication.h"
#include "platform/vcl/TMessageForm.h"
#include "platform/win/System.h"

namespace vcl {

int MessageDlg(const std::string& text, TMsgDlgType type, int helpContext)
{
    (void)helpContext; // the boxes carry no Help button
    switch (type) {
    case TMsgDlgType::mtWarning:
        // The beep comes before Show, which holds the call until the modal box is closed.
        win::MessageBeep(win::MB_ICONEXCLAMATION);
        TMessageForm::Show(host::BoxKind::Warning, "Warning", text);
        break;
    case TMsgDlgType::mtError:
        win::MessageBeep(win::MB_ICONHAND);
        TMessageForm::Show(host::BoxKind::Error, "Error", text);
        break;
    case TMsgDlgType::mtInformation:
        win::MessageBeep(win::MB_ICONASTERISK);
        TMessageForm::Show(host::BoxKind::Information, "Information", text);
        break;
    case TMsgDlgType::mtCustom:
        win::MessageBeep(win::MB_OK);
        TMessageForm::Show(host::BoxKind::Plain, Application().Title(), text);
        break;
    }
    // With OK as the one button there is no choice to report, so the caller gets mrOk however the
    // box was closed.
    return mrOk;
}

} // namespace vcl
