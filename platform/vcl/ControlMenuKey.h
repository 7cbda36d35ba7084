#pragma once
// Alt pressed and let go alone lights a form's control-menu box, as Windows does for a window
// without a menu bar. While it is lit the keys are the box's: Enter, Space, Down or Up open the
// system menu from the keyboard; Escape, Alt or any other key put the box out, as does a click or
// the window losing its activation.
#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace vcl {

class FormFrame;

class ControlMenuKey : public QObject {
public:
    ControlMenuKey(QWidget* form, const FormFrame& frame, std::function<void()> openMenu);

    bool Lit() const { return m_lit; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool LitKey(const QKeyEvent* key);
    void SetLit(bool lit);

    QWidget* m_form;
    const FormFrame& m_frame;
    std::function<void()> m_openMenu;
    bool m_altAlone = false;
    bool m_lit = false;
};

} // namespace vcl
