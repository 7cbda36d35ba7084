#pragma once
// A launch button: raised, square, never focused, showing its picture with the colour of the
// picture's bottom-left pixel transparent, and carrying its slot number.
#include <QImage>
#include <QPushButton>

class TLaunchButton : public QPushButton {
    Q_OBJECT
public:
    TLaunchButton(int slot, QWidget* parent);

    int Slot() const { return m_slot; }
    // Copies the picture; an empty one shows no picture.
    void SetGlyph(const QImage& glyph);
    // The entry's title, shown as the tooltip and read as the button's accessible name.
    void SetTitle(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int m_slot;
    QPixmap m_glyph;
    QString m_title;
};
