#include "config/SoundsPage.h"

#include "config/DialogControls.h"
#include "config/RecessedLabel.h"
#include "config/SoundOutline.h"
#include "core/HelpContexts.h"
#include "platform/vcl/TForm.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int kRowHeight = 20;

} // namespace

SoundsPage::SoundsPage(QWidget* destPage, const SoundOutline& outline)
    : QObject(destPage),
      m_outline(outline),
      m_sysSndLbl(MakeCaption(destPage, "Selected System Sounds", QRect(8, 6, 274, 16), true)),
      m_sysSndOln(new QTreeWidget(destPage)),
      m_addWavBtn(MakeButton(destPage, "&Add>>", QRect(8, 232, 86, 25), "Add Wave File to Event")),
      m_removeWavBtn(MakeButton(destPage, "&Remove", QRect(102, 232, 86, 25), "Remove Wave File From Event"))
{
    m_sysSndOln->setGeometry(8, 24, 274, 202);
    m_sysSndOln->setAccessibleName(m_sysSndLbl->text());
    m_sysSndOln->setHeaderHidden(true);
    m_sysSndOln->setRootIsDecorated(true);
    vcl::TForm::SetControlHelpContext(m_sysSndOln, kHelpSoundOutline);
}

void SoundsPage::ShowOutline()
{
    m_sysSndOln->clear();
    QTreeWidgetItem* event = nullptr;
    for (const OutlineRow& row : m_outline.Rows()) {
        const QStringList text(QString::fromStdString(row.text));
        QTreeWidgetItem* node = row.level == 1 || !event ? new QTreeWidgetItem(m_sysSndOln, text)
                                                         : new QTreeWidgetItem(event, text);
        node->setSizeHint(0, QSize(0, kRowHeight));
        if (row.level == 1)
            event = node;
    }
}

void SoundsPage::ShowSoundUnavailable(bool newerWindows)
{
    m_sysSndOln->setEnabled(false);
    QPalette silver = m_sysSndOln->palette();
    silver.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    m_sysSndOln->setPalette(silver);
    m_addWavBtn->setEnabled(false);
    m_removeWavBtn->setEnabled(false);
    m_sysSndLbl->SetTextColor(QColor(0xFF, 0x00, 0x00));
    m_sysSndLbl->setText(newerWindows ? "Not Compatible with Win95" : "Sound Not Available");
}
