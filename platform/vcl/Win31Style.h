#pragma once
// The Windows 3.1 look of the standard controls: push buttons, check boxes with a cross, round
// radio buttons, scroll bars, list, combo and spin boxes, edits, group boxes. Every colour comes
// from the widget's palette, which SystemLook fills from WIN.INI [colors]; all else is the base
// style's.
#include "platform/vcl/Win31ComplexControls.h"

#include <QProxyStyle>

namespace vcl {

class Win31Style : public QProxyStyle {
public:
    Win31Style();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    // A push button's face: black outline with cut corners (two pixels on the default button),
    // grey face, raised or pushed in; a button that stays down has the checkered face of a
    // latched button of Windows 3.1.
    void DrawButtonBevel(QPainter* painter, QRect rect, const QPalette& palette, bool isDefault,
                         bool pressed, bool latched = false) const;

    Win31ComplexControls m_complex;
};

} // namespace vcl
