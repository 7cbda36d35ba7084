#pragma once
// A message box in the Windows 3.1 manner: the kind's icon, the text wrapped beside it and its
// buttons centred below, the first the default; the box takes the size of its content.
#include "platform/host/WindowSystem.h"
#include "platform/vcl/TForm.h"

#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace vcl {

// OK alone, or Yes, No and Cancel for a question whose answer may also be to go back.
enum class TMsgButtons { Ok, YesNoCancel };

class TMessageForm : public TForm {
    Q_OBJECT
public:
    // The caption and the text in UTF-8. Execute answers mrOk, or mrYes, mrNo or mrCancel.
    TMessageForm(host::BoxKind kind, const std::string& caption, const std::string& text,
                 TMsgButtons buttons = TMsgButtons::Ok);

    // A box with OK alone, shown by the machine (made and run modally over the active window
    // while it shows windows); text from Windows-era files that is no UTF-8 is read as Latin-1.
    static void Show(host::BoxKind kind, const std::string& caption, const std::string& text);

    // Shows the box modally, centred on the owner's window, or on the screen without one or when
    // the box would not fit on the screen there; returns when the user has closed it.
    int Execute(QWidget* owner);

    QLabel* Text() const { return m_text; }
    QLabel* Icon() const { return m_icon; }
    // The first button: OK, or Yes.
    QPushButton* OkButton() const { return m_buttons.front(); }
    const std::vector<QPushButton*>& Buttons() const { return m_buttons; }

private:
    void Place(QWidget* owner);

    QLabel* m_icon;
    QLabel* m_text;
    std::vector<QPushButton*> m_buttons;
};

} // namespace vcl
