#include "config/TViewFrm.h"

#include "config/PictureView.h"
#include "core/StoredLists.h"
#include "platform/vcl/TPicture.h"

#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int kScreenMargin = 150;

int ClientExtent(int picture, int screen) { return picture < screen ? picture : screen - kScreenMargin; }

} // namespace

TViewFrm::TViewFrm() : m_image(new PictureView)
{
    setWindowTitle("Image Viewer");
    setAccessibleName(windowTitle());
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setWidget(m_image);
    scroll->setWidgetResizable(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    resize(320, 240);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void TViewFrm::View(const std::string& fileName, int screenWidth, int screenHeight)
{
    const QPixmap picture = vcl::TPicture::LoadFromFile(fileName);
    m_image->SetPicture(picture);
    const QString name = QString::fromStdString(FileNamePart(fileName));
    m_image->setAccessibleName(name);
    resize(ClientExtent(picture.width(), screenWidth), ClientExtent(picture.height(), screenHeight));
    setWindowTitle(name);
    setAccessibleName(name);
    move(screenWidth / 2 - width() / 2, screenHeight / 2 - height() / 2);
    show();
    raise();
    activateWindow();
}
