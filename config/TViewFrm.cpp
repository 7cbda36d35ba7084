#include "config/TViewFrm.h"

#include "config/PictureView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

TViewFrm::TViewFrm() : m_image(new PictureView)
{
    setWindowTitle("Image Viewer");
    auto* scroll = new QScrollArea(this);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setWidget(m_image);
    scroll->setWidgetResizable(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    resize(320, 240);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
