#include "launcher/TAboutBox.h"

#include "launcher/ProgramIcon.h"
#include "platform/vcl/BitBtnGlyph.h"
#include "platform/vcl/MessageDlg.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The shadow is a black copy two pixels right and down, hard-edged because the blur radius is 0.
// The serif hint steers the substitute when the named font is absent.
QLabel* ShadowedLabel(const QString& text, int pixelSize, bool bold, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font("Times New Roman");
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette white = label->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(white);
    auto* shadow = new QGraphicsDropShadowEffect(label);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(0);
    shadow->setColor(Qt::black);
    label->setGraphicsEffect(shadow);
    return label;
}

} // namespace

TAboutBox::TAboutBox() : vcl::TForm("TAboutBox", vcl::TBorderStyle::bsDialog, vcl::kBiSystemMenu)
{
    SetCaption("About Tessaly");
    SetPosition(vcl::TPosition::poScreenCenter);
    SetClientSize(298, 190);
}

void TAboutBox::CreateControls()
{
    auto* panel = new QWidget(ClientArea());
    panel->setGeometry(8, 8, 282, 136);
    panel->setAutoFillBackground(true);
    QPalette maroon = panel->palette();
    maroon.setColor(QPalette::Window, QColor(128, 0, 0));
    panel->setPalette(maroon);

    auto* layout = new QVBoxLayout(panel);
    auto* icon = new QLabel(panel);
    icon->setPixmap(ProgramIcon());
    icon->setAccessibleName("Tessaly");
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    layout->addWidget(ShadowedLabel("Tessaly", 28, true, panel));
    layout->addWidget(ShadowedLabel("Version 1.5", 14, false, panel));
    layout->addWidget(ShadowedLabel("Launcher bar and desktop changer", 12, false, panel));

    // The OK kind of button, as the configuration dialog's.
    auto* ok = new QPushButton(vcl::BitBtnGlyph(vcl::BitBtnKind::bkOK), "OK", ClientArea());
    ok->setGeometry(111, 154, 75, 27);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(vcl::mrOk); });
}
