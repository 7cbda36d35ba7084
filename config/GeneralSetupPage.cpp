#include "config/GeneralSetupPage.h"

#include "config/DialogControls.h"
#include "config/RadioGroup.h"
#include "controls/TToggleButton.h"
#include "core/HelpContexts.h"
#include "core/WindowSettings.h"
#include "platform/vcl/TForm.h"

#include <QCheckBox>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace {

struct ColorButton {
    const char* caption;
    QColor color;
};
// ClockColor 1 to 4, each caption drawn in its own colour.
const std::array<ColorButton, 4> kColorButtons{{
    {"Lime", QColor(0x00, 0xFF, 0x00)},
    {"Red", QColor(0xFF, 0x00, 0x00)},
    {"Aqua", QColor(0x00, 0xFF, 0xFF)},
    {"Yellow", QColor(0xFF, 0xFF, 0x00)},
}};

QPixmap BannerPicture(QSize size)
{
    // A new pixmap's pixels are undefined until painted; the gradient below covers all of them.
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(0, 0, 128));
    gradient.setColorAt(1, QColor(0, 128, 128));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(QColor(255, 255, 255, 60));
    // Each line climbs to the right by the picture's height, so the first starts that far outside
    // the left edge. For a height of 96 it runs from (-96, 96) to (0, 0); starting at x = 0 would
    // leave the upper left corner without lines.
    for (int x = -size.height(); x < size.width(); x += 12)
        painter.drawLine(x, size.height(), x + size.height(), 0);
    return picture;
}

} // namespace

GeneralSetupPage::GeneralSetupPage(QWidget* sourcePage, QWidget* destPage, const WindowSettings& settings)
    : QObject(destPage), m_settings(settings)
{
    auto* changing = new QGroupBox("Automated Changing of", destPage);
    changing->setGeometry(8, 6, 274, 100);
    m_sndCkBx = MakeCheckBox(changing, "System Sounds", QRect(10, 22, 120, 20));
    m_bmpCkBx = MakeCheckBox(changing, "Wallpaper", QRect(10, 46, 120, 20));
    m_ssCkBx = MakeCheckBox(changing, "Screen Savers", QRect(10, 70, 120, 20));
    m_selMethodGrp = new RadioGroup("Method of Change", {"Random", "Sequencial"}, QRect(138, 18, 126, 64), changing);
    m_bringToTopGrp = new RadioGroup("Bring Form to Top when",
                                     {"Mouse in Lower Right Corner", "Mouse in Lower Left Corner"},
                                     QRect(8, 116, 274, 66), destPage);

    MakeBanner(sourcePage);
    m_clockGrp = new QGroupBox("Clock Control", sourcePage);
    m_clockGrp->setGeometry(8, 112, 261, 187);
    m_clockCkBx = MakeCheckBox(m_clockGrp, "Display", QRect(12, 22, 200, 20));
    m_ssLaunchCkBx = MakeCheckBox(m_clockGrp, "Screen Saver Launcher", QRect(12, 46, 200, 20));
    m_wallLaunchCkBx = MakeCheckBox(m_clockGrp, "Wallpaper Launcher", QRect(12, 70, 200, 20));
    m_clockColorGrp = new QGroupBox("Color", m_clockGrp);
    m_clockColorGrp->setGeometry(12, 100, 237, 74);
    m_clockColorGrp->setAccessibleName(m_clockColorGrp->title());
    for (std::size_t i = 0; i < kColorButtons.size(); ++i) {
        auto* button = new TToggleButton(QString::fromUtf8(kColorButtons[i].caption), m_clockColorGrp);
        button->setGeometry(10 + int(i % 2) * 112, 20 + int(i / 2) * 26, 105, 23);
        QPalette palette = button->palette();
        palette.setColor(QPalette::Active, QPalette::ButtonText, kColorButtons[i].color);
        palette.setColor(QPalette::Inactive, QPalette::ButtonText, kColorButtons[i].color);
        button->setPalette(palette);
        connect(button, &QPushButton::clicked, this, [this, i] { ColorBtnClick(int(i)); });
        m_colorBtns[i] = button;
    }

    vcl::TForm::SetControlHelpContext(m_sndCkBx, kHelpAutomatedChanging);
    vcl::TForm::SetControlHelpContext(m_bmpCkBx, kHelpAutomatedChanging);
    vcl::TForm::SetControlHelpContext(m_ssCkBx, kHelpAutomatedChanging);
    vcl::TForm::SetControlHelpContext(m_selMethodGrp, kHelpMethodOfChange);
    vcl::TForm::SetControlHelpContext(m_bringToTopGrp, kHelpBringToTop);
    vcl::TForm::SetControlHelpContext(m_clockCkBx, kHelpClockControl);
    vcl::TForm::SetControlHelpContext(m_ssLaunchCkBx, kHelpClockControl);
    vcl::TForm::SetControlHelpContext(m_wallLaunchCkBx, kHelpClockControl);
    vcl::TForm::SetControlHelpContext(m_clockColorGrp, kHelpClockControl);

    connect(m_clockCkBx, &QCheckBox::toggled, this, [this] { ClockCkBxClick(); });
}

void GeneralSetupPage::MakeBanner(QWidget* parent)
{
    const QRect area(8, 8, 261, 96);
    auto* picture = new QLabel(parent);
    picture->setGeometry(area);
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setPixmap(BannerPicture(area.size()));
    // The picture is read by the name written over it.
    picture->setAccessibleName("Tessaly");
    auto* name = new QLabel("Tessaly", parent);
    name->setGeometry(area);
    name->setAlignment(Qt::AlignCenter);
    QFont font("Times New Roman");
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(36);
    font.setBold(true);
    font.setItalic(true);
    name->setFont(font);
    name->setStyleSheet("color: white; background: transparent;");
    auto* shadow = new QGraphicsDropShadowEffect(name);
    shadow->setOffset(3, 3);
    shadow->setBlurRadius(0);
    shadow->setColor(Qt::black);
    name->setGraphicsEffect(shadow);
}

void GeneralSetupPage::SetClockControls(const WindowSettings& settings)
{
    m_clockCkBx->setChecked(settings.ClockEnab);
    m_ssLaunchCkBx->setChecked(settings.SSLaunch);
    m_wallLaunchCkBx->setChecked(settings.WallLaunch);
    m_bringToTopGrp->SetItemIndex(settings.HookType);
    m_selMethodGrp->SetItemIndex(settings.MethodChng);
    // Needed because setChecked sends no signal when Display already has the stored state, and the
    // rule would then not run at creation. If the state did change, the rule has run already and a
    // second run gives the same result.
    ClockCkBxClick();
}

void GeneralSetupPage::SetFromSettings(const WindowSettings& settings)
{
    m_bmpCkBx->setChecked(settings.BMPChange);
    m_ssCkBx->setChecked(settings.SSChange);
    m_sndCkBx->setChecked(settings.SndChange);
    m_bringToTopGrp->SetItemIndex(settings.HookType);
    m_selMethodGrp->SetItemIndex(settings.MethodChng);
    // While Display already matches the setting, the colour buttons are left as the user set them.
    // If this call changes it, the clock rule runs and returns them to the stored colour.
    m_clockCkBx->setChecked(settings.ClockEnab);
    m_ssLaunchCkBx->setChecked(settings.SSLaunch);
    m_wallLaunchCkBx->setChecked(settings.WallLaunch);
}

void GeneralSetupPage::ClockCkBxClick()
{
    const bool shown = m_clockCkBx->isChecked();
    for (QPushButton* button : m_colorBtns) {
        // All buttons are raised first, so a colour pressed but not yet stored is dropped here.
        button->setChecked(false);
        button->setEnabled(shown);
    }
    m_clockColorGrp->setEnabled(shown);
    m_ssLaunchCkBx->setEnabled(shown);
    m_wallLaunchCkBx->setEnabled(shown);
    // ClockColor counts from 1 and the array from 0: a stored 3 puts down button 2, Aqua. A value
    // outside 1 to 4 leaves every button up.
    const int stored = m_settings.ClockColor;
    if (stored >= 1 && stored <= int(m_colorBtns.size()))
        m_colorBtns[std::size_t(stored - 1)]->setChecked(true);
}

// By the time clicked arrives the button has its new state. If it went down, the others are
// raised; if it came up, no button is left down.
void GeneralSetupPage::ColorBtnClick(int index)
{
    // At most one button is down, and pressing the one that is down raises it.
    if (m_colorBtns[std::size_t(index)]->isChecked())
        for (int i = 0; i < int(m_colorBtns.size()); ++i)
            if (i != index)
                m_colorBtns[std::size_t(i)]->setChecked(false);
}

GeneralSetupChoice GeneralSetupPage::Choice() const
{
    GeneralSetupChoice choice;
    choice.bmpChange = m_bmpCkBx->isChecked();
    choice.ssChange = m_ssCkBx->isChecked();
    choice.sndChange = m_sndCkBx->isChecked();
    // A negative index means no radio button is chosen; hookType then keeps its initial value, as
    // methodChng does below.
    if (const int index = m_bringToTopGrp->ItemIndex(); index >= 0)
        choice.hookType = std::int16_t(index);
    if (const int index = m_selMethodGrp->ItemIndex(); index >= 0)
        choice.methodChng = std::int16_t(index);
    choice.clockEnab = m_clockCkBx->isChecked();
    choice.ssLaunch = m_ssLaunchCkBx->isChecked();
    choice.wallLaunch = m_wallLaunchCkBx->isChecked();
    // The raw button states are copied, with no colour number worked out. They are read even while
    // Display is off, when the stored colour's button may still be down.
    for (std::size_t i = 0; i < m_colorBtns.size(); ++i)
        choice.colorDown[i] = m_colorBtns[i]->isChecked();
    return choice;
}
