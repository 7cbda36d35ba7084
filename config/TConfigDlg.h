#pragma once
// The configuration dialog: the tabbed notebook of the five pages on the right, the untabbed
// source notebook on the left, and OK, Cancel and Help at the bottom. It is made once at start
// and only shown and hidden afterwards, so its controls hold the program's lists.
#include "platform/vcl/TForm.h"

class QTabWidget;
class QStackedWidget;
class QPushButton;

class TConfigDlg : public vcl::TForm {
    Q_OBJECT
public:
    TConfigDlg();

    // Rows of the wallpaper and screen-saver lists, which the timer asks before calling a changer.
    int WallpaperCount() const;
    int ScreenSaverCount() const;

    QTabWidget* DestNbk() const { return m_destNbk; }
    QPushButton* OKBtn() const { return m_okBtn; }
    QPushButton* CancelBtn() const { return m_cancelBtn; }

private:
    QTabWidget* m_destNbk;
    QStackedWidget* m_sourceNbk;
    QPushButton* m_okBtn;
    QPushButton* m_cancelBtn;
    QPushButton* m_helpBtn;
};
