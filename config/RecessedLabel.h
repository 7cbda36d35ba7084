#pragma once
// A caption drawn recessed into the button face: the text in the highlight colour one pixel
// down and right, and in its own colour (the button text colour unless set) over it.
#include <QColor>
#include <QLabel>

#include <optional>

class RecessedLabel : public QLabel {
    Q_OBJECT
public:
    RecessedLabel(const QString& text, QWidget* parent);

    QColor TextColor() const;
    void SetTextColor(QColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> m_color;
};
