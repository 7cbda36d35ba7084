#pragma once
// Enter and Escape on a form as a Windows dialog takes them. The form sees only the keys that
// the focused control and any open pop-up left unused: a dropped-down list closes on Escape and
// a multi-line edit keeps Enter. Enter then presses the focused push button, or else the form's
// default push button; Escape presses the form's cancel button. A checkable push button is a
// choice, not a command, so Enter on it goes to the default button as on a check box.
#include <QObject>
#include <QPointer>
#include <QPushButton>

class QWidget;

namespace vcl {

class DialogKeys : public QObject {
public:
    explicit DialogKeys(QWidget* form);

    void SetCancelButton(QPushButton* button) { m_cancelButton = button; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* EnterButton() const;
    bool Press(QPushButton* button) const;

    QWidget* m_form;
    QPointer<QPushButton> m_cancelButton;
};

} // namespace vcl
