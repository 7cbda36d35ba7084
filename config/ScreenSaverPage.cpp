#include "config/ScreenSaverPage.h"

#include "config/DialogControls.h"
#include "config/ScreenSaverList.h"
#include "core/GetField.h"
#include "core/HelpContexts.h"
#include "platform/vcl/TForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kRowHeight = 13;

} // namespace

ScreenSaverPage::ScreenSaverPage(QWidget* destPage, const ScreenSaverList& list)
    : QObject(destPage),
      m_list(list),
      m_ssEdt(MakeDisplay(destPage, QRect(8, 24, 274, 21))),
      m_ssLbx(new QListWidget(destPage)),
      m_addSSBtn(MakeButton(destPage, "&Add>>", QRect(196, 68, 86, 25), "Add Selected Screen Saver")),
      m_removeSSBtn(MakeButton(destPage, "&Remove", QRect(196, 100, 86, 25), "Remove Selected Screen Saver")),
      m_actSSBtn(MakeButton(destPage, "S&elect", QRect(196, 132, 86, 25), "Select as Current Screen Saver")),
      m_ssTestBtn(MakeButton(destPage, "&Test", QRect(196, 164, 86, 25), "Test Screen Saver")),
      m_ssSetupBtn(MakeButton(destPage, "&Setup", QRect(196, 196, 86, 25), "Setup Screen Saver"))
{
    MakeLabel(destPage, "Current Screen Saver:", QRect(8, 6, 274, 16))->setBuddy(m_ssEdt);
    m_ssLbx->setGeometry(8, 68, 175, 190);
    // The list has no caption of its own: it is the page's list of screen savers.
    m_ssLbx->setAccessibleName("Screen Savers");
    vcl::TForm::SetControlHelpContext(m_ssLbx, kHelpScreenSaverList);
    // Until a row is clicked there is nothing for these to act on.
    for (QPushButton* button : {m_addSSBtn, m_removeSSBtn, m_actSSBtn, m_ssTestBtn, m_ssSetupBtn})
        button->setEnabled(false);
}

void ScreenSaverPage::ShowList()
{
    m_ssLbx->clear();
    for (const std::string& line : m_list.Lines()) {
        auto* item = new QListWidgetItem(QString::fromStdString(GetField(line, "\t", 1)), m_ssLbx);
        item->setSizeHint(QSize(0, kRowHeight));
    }
}
