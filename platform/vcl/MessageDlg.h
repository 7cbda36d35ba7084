#pragma once
// Message boxes with one OK button, as the class library offers them.
#include <string>

namespace vcl {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtCustom };

constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

// Shows the box modally; the caption is the kind's name, or the application title for a plain box.
int MessageDlg(const std::string& text, TMsgDlgType type, int helpContext = 0);

} // namespace vcl
