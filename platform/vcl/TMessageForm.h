#pragma once
// A message box in the Windows 3.1 manner: the kind's icon, the text wrapped beside it and one
// OK button, the default, centred below; the box takes the size of its content.
#include "platform/host/WindowSystem.h"
#include "platform/vcl/TForm.h"

#include <string>

class QLabel;
class QPushButton;

namespace vcl {

class TMessageForm : public TForm {
    Q_OBJECT
public:
    // The caption and the text in UTF-8.
    TMessageForm(host::BoxKind kind, const std::string& caption, const std::string& text);

    // Shows the box modally, centred on the owner's window, or on the screen without one or when
    // the box would not fit on the screen there; returns when the user has closed it.
    int Execute(QWidget* owner);

    QLabel* Text() const { return m_text; }
    QLabel* Icon() const { return m_icon; }
    QPushButton* OkButton() const { return m_ok; }

private:
    void Place(QWidget* owner);

    QLabel* m_icon;
    QLabel* m_text;
    QPushButton* m_ok;
};

} // namespace vcl
