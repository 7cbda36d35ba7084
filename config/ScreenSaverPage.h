#pragma once
// The Screen Savers page: the current screen saver's description and the screen-saver list,
// with Add, Remove, Select, Test and Setup. The list shows the dialog's screen-saver rows.
#include <QObject>

class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class ScreenSaverList;

class ScreenSaverPage : public QObject {
    Q_OBJECT
public:
    ScreenSaverPage(QWidget* destPage, const ScreenSaverList& list);

    // Shows the rows again after they changed, each by its description.
    void ShowList();

    QLineEdit* SSEdt() const { return m_ssEdt; }
    QListWidget* SSLbx() const { return m_ssLbx; }
    QPushButton* AddSSBtn() const { return m_addSSBtn; }
    QPushButton* RemoveSSBtn() const { return m_removeSSBtn; }
    QPushButton* ActSSBtn() const { return m_actSSBtn; }
    QPushButton* SSTestBtn() const { return m_ssTestBtn; }
    QPushButton* SSSetupBtn() const { return m_ssSetupBtn; }

private:
    const ScreenSaverList& m_list;
    QLineEdit* m_ssEdt;
    QListWidget* m_ssLbx;
    QPushButton* m_addSSBtn;
    QPushButton* m_removeSSBtn;
    QPushButton* m_actSSBtn;
    QPushButton* m_ssTestBtn;
    QPushButton* m_ssSetupBtn;
};
