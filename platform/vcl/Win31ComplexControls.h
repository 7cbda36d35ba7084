#pragma once
// The Windows 3.1 complex controls of the style: scroll bars, combo boxes, spin boxes and group
// boxes, drawn and laid out; the style passes them here and takes the rest from its base.
#include <QRect>
#include <QStyle>

#include <optional>

class QPainter;
class QStyleOptionComboBox;
class QStyleOptionGroupBox;
class QStyleOptionSlider;
class QStyleOptionSpinBox;

namespace vcl {

class Win31ComplexControls {
public:
    // Windows 3.1's scroll bar width on a VGA screen, also the drop button's.
    static constexpr int kScrollBarExtent = 17;

    // `style` is the one the parts are asked of, so that they are laid out as they are drawn.
    explicit Win31ComplexControls(const QStyle& style) : m_style(style) {}

    // False when the base style draws the control (a group box with a check box).
    bool Draw(QStyle::ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
              const QWidget* widget) const;
    // The part's place; nothing when the base style's place holds.
    std::optional<QRect> SubControlRect(QStyle::ComplexControl control, const QStyleOptionComplex* option,
                                        QStyle::SubControl sub, const QWidget* widget) const;

private:
    void DrawScrollBar(const QStyleOptionSlider* bar, QPainter* painter, const QWidget* widget) const;
    void DrawComboBox(const QStyleOptionComboBox* combo, QPainter* painter, const QWidget* widget) const;
    void DrawSpinBox(const QStyleOptionSpinBox* spin, QPainter* painter, const QWidget* widget) const;
    void DrawGroupBox(const QStyleOptionGroupBox* group, QPainter* painter, const QWidget* widget) const;
    static QRect ScrollBarArea(const QStyleOptionSlider* bar, const QWidget* widget);
    static QRect ScrollBarRect(const QStyleOptionSlider* bar, QStyle::SubControl sub, const QWidget* widget);

    const QStyle& m_style;
};

} // namespace vcl
