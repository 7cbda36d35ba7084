#pragma once
// A picture at its own size; its size hint is the picture's, so a scroll area can hold it
// without measuring any text.
#include <QPixmap>
#include <QWidget>

class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return m_picture; }
    QSize sizeHint() const override { return m_picture.size(); }
    QSize minimumSizeHint() const override { return m_picture.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};
