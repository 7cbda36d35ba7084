#include "config/TViewFrm.h"

#include "config/PictureView.h"
#include "core/StoredLists.h"
#include "platform/vcl/SystemLook.h"
#include "platform/vcl/TPicture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int kScreenMargin = 150;
// Room the caption needs beside its title: the control-menu box, the minimise and maximise boxes
// and a little air.
constexpr int kCaptionRoom = 3 * vcl::FormFrame::kButtonSize + 16;

int ClientExtent(int picture, int screen) { return picture < screen ? picture : screen - kScreenMargin; }

} // namespace

TViewFrm::TViewFrm()
    : TForm("TViewFrm", vcl::TBorderStyle::bsSizeable, vcl::kBiSystemMenu | vcl::kBiMinimize | vcl::kBiMaximize),
      m_image(new PictureView)
{
    // A window is named on the accessibility bus by its title; naming it here would start Qt's
    // accessibility bridge before the bar is on the screen.
    SetCaption("Image Viewer");
    auto* scroll = new QScrollArea(ClientArea());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setWidget(m_image);
    scroll->setWidgetResizable(false);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // The client area is the picture's size, however small; the scroll area fits into it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    SetClientSize(320, 240);
}

bool TViewFrm::event(QEvent* event)
{
    // Escape is the viewer's own: the dialog it was shown from must not take it as its Cancel.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return TForm::event(event);
}

void TViewFrm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        TForm::keyPressEvent(event);
}

void TViewFrm::View(const std::string& fileName, int screenWidth, int screenHeight)
{
    const QPixmap picture = vcl::TPicture::LoadFromFile(fileName);
    m_image->SetPicture(picture);
    const QString name = QString::fromStdString(FileNamePart(fileName));
    m_image->setAccessibleName(name);
    const int titleWidth = QFontMetrics(vcl::SystemFont()).horizontalAdvance(name) + kCaptionRoom;
    SetClientSize(std::max(ClientExtent(picture.width(), screenWidth), titleWidth),
                  ClientExtent(picture.height(), screenHeight));
    SetCaption(name.toStdString());
    setAccessibleName(name);
    move(screenWidth / 2 - width() / 2, screenHeight / 2 - height() / 2);
    // Shown from the modal dialog, the viewer belongs to it: otherwise the dialog's modality
    // would keep the user's keys and mouse from it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        winId();
        windowHandle()->setTransientParent(modal->windowHandle());
    }
    show();
    raise();
    activateWindow();
}
