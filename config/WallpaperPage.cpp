#include "config/WallpaperPage.h"

#include "config/DialogControls.h"
#include "config/RecessedLabel.h"
#include "platform/dos/DosFolder.h"
#include "config/WallpaperList.h"
#include "core/GetField.h"
#include "core/HelpContexts.h"
#include "platform/vcl/TForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kRowHeight = 16;

} // namespace

WallpaperPage::WallpaperPage(QWidget* destPage, const WallpaperList& list)
    : QObject(destPage),
      m_list(list),
      m_wallEdt(MakeDisplay(destPage, QRect(8, 24, 274, 21))),
      m_bmpLbx(new QListWidget(destPage)),
      m_addBMPBtn(MakeButton(destPage, "&Add>>", QRect(196, 68, 86, 25), "Add BMP File to List")),
      m_removeBMPBtn(MakeButton(destPage, "Remove", QRect(196, 100, 86, 25), "Remove file from list")),
      m_viewBtn(MakeButton(destPage, "&View", QRect(196, 132, 86, 25), "View BMP File")),
      m_actBMPBtn(MakeButton(destPage, "A&ctivate", QRect(196, 164, 86, 25),
                             "Activate selected BMP as Current Wallpaper"))
{
    MakeLabel(destPage, "Current Wallpaper:", QRect(8, 6, 274, 16))->setBuddy(m_wallEdt);
    RecessedLabel* heading =
        MakeCaption(destPage, "[X] Tiled                    File Name         ", QRect(8, 50, 175, 16));
    m_bmpLbx->setAccessibleName(heading->text().simplified());
    m_bmpLbx->setGeometry(8, 68, 175, 190);
    m_bmpLbx->setToolTip("Check the box to tile");
    vcl::TForm::SetControlHelpContext(m_bmpLbx, kHelpWallpaperList);
}

void WallpaperPage::ShowList()
{
    m_bmpLbx->clear();
    for (const WallpaperRow& row : m_list.Rows()) {
        auto* item = new QListWidgetItem(QString::fromStdString(GetField(row.line, "\t", 1)), m_bmpLbx);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(row.tiled ? Qt::Checked : Qt::Unchecked);
        item->setSizeHint(QSize(0, kRowHeight));
    }
}

void WallpaperPage::ShowCurrentWallpaper(const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/:");
    m_wallEdt->setText(QString::fromStdString(dos::DosFolder::Shown(slash == std::string::npos ? path : path.substr(slash + 1))));
}
