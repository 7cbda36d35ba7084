#pragma once
// Enter and Return on a form's focused push button click it, as Space does: outside a Qt dialog
// a button takes only Space, and the forms are no Qt dialogs.
#include <QObject>

class QWidget;

namespace vcl {

class ButtonKeys : public QObject {
public:
    // Watches the keys that the form's controls leave to the form.
    explicit ButtonKeys(QWidget* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_form;
};

} // namespace vcl
