#include "config/TConfigDlg.h"

#include "platform/vcl/MessageDlg.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

TConfigDlg::TConfigDlg()
    : vcl::TForm("TConfigDlg", vcl::TBorderStyle::bsDialog, vcl::kBiSystemMenu),
      m_destNbk(new QTabWidget(ClientArea())),
      m_sourceNbk(new QStackedWidget(ClientArea())),
      m_okBtn(new QPushButton("OK", ClientArea())),
      m_cancelBtn(new QPushButton("Cancel", ClientArea())),
      m_helpBtn(new QPushButton("Help", ClientArea()))
{
    SetCaption("Configuration");
    SetPosition(vcl::TPosition::poScreenCenter);
    SetClientSize(569, 339);
    m_sourceNbk->setGeometry(4, 4, 277, 307);
    m_destNbk->setGeometry(271, 2, 294, 309);
    for (const char* page : {"Launcher", "System Sounds", "Wallpaper", "Screen Savers", "General Setup"})
        m_destNbk->addTab(new QWidget, page);
    m_destNbk->setCurrentIndex(4);
    m_okBtn->setGeometry(300, 312, 75, 25);
    m_cancelBtn->setGeometry(390, 312, 75, 25);
    m_helpBtn->setGeometry(480, 312, 75, 25);
    m_okBtn->setDefault(true);
    connect(m_okBtn, &QPushButton::clicked, this, [this] { SetModalResult(vcl::mrOk); });
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(vcl::mrCancel); });
}

// The wallpaper and screen-saver pages come with their lists; until then both lists are empty.
int TConfigDlg::WallpaperCount() const { return 0; }

int TConfigDlg::ScreenSaverCount() const { return 0; }
