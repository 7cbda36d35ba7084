#include "platform/vcl/Win31Style.h"

#include "platform/vcl/Win31Painter.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <optional>

namespace vcl {

namespace {

// Windows 3.1's metrics on a VGA screen.
constexpr int kCheckBoxSize = 13;
// Must equal the rows and columns of the pattern in Win31Painter, which paints its fixed pixels
// whatever is reported here.
constexpr int kRadioSize = 12;

} // namespace

// The proxy takes ownership of the Fusion style. m_complex only stores the reference to this
// object, which is not fully built yet at this point.
Win31Style::Win31Style() : QProxyStyle(QStyleFactory::create("Fusion")), m_complex(*this) {}

void Win31Style::DrawButtonBevel(QPainter* painter, QRect rect, const QPalette& palette, bool isDefault,
                                 bool pressed, bool latched) const
{
    const Win31Painter draw(*painter);
    const QColor frame = Win31Painter::FrameColor(palette);
    draw.Outline(rect, frame, true);
    int inset = 1;
    if (isDefault) {
        draw.Outline(rect.adjusted(1, 1, -1, -1), frame);
        inset = 2;
    }
    const QRect face = rect.adjusted(inset, inset, -inset, -inset);
    painter->fillRect(face, palette.color(QPalette::Button));
    if (latched) {
        // Every other pixel white, from the face's corner, so the pattern is the same on each button.
        painter->save();
        painter->setBrushOrigin(face.topLeft());
        painter->fillRect(face, QBrush(palette.color(QPalette::Light), Qt::Dense4Pattern));
        painter->restore();
    }
    if (pressed)
        draw.Sunken(face, palette.color(QPalette::Dark));
    else
        draw.Raised(face, 2, palette.color(QPalette::Light), palette.color(QPalette::Dark));
}

void Win31Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    const Win31Painter draw(*painter);
    const QPalette& palette = option->palette;
    switch (element) {
    case PE_FrameFocusRect:
        draw.Dotted(option->rect, palette.color(QPalette::WindowText));
        return;
    case PE_IndicatorCheckBox: {
        // The box takes the top-left corner of the rectangle and a fixed size, the same that
        // pixelMetric reports for the indicator.
        const QRect box(option->rect.topLeft(), QSize(kCheckBoxSize, kCheckBoxSize));
        painter->fillRect(box, palette.color(QPalette::Base));
        draw.Outline(box, Win31Painter::FrameColor(palette));
        // A greyed box (disabled, or the third state) shows its cross in grey.
        const bool greyed = !(option->state & State_Enabled) || (option->state & State_NoChange);
        // The cross stays inside the outline, in a square of 11 pixels whose diagonals meet in one
        // middle pixel.
        if (option->state & (State_On | State_NoChange))
            draw.Cross(box.adjusted(1, 1, -1, -1),
                       palette.color(greyed ? QPalette::Disabled : QPalette::Current, QPalette::Text));
        return;
    }
    case PE_IndicatorRadioButton:
        draw.RadioButton(option->rect.topLeft(), Win31Painter::FrameColor(palette), palette.color(QPalette::Base),
                         palette.color(QPalette::Text), option->state & State_On);
        return;
    // Nothing is drawn, because DrawButtonBevel already adds the default button's extra line.
    case PE_FrameDefaultButton:
        return;
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel:
        // A checked button stays pushed in like a held one. These panels never get the default
        // button's line.
        DrawButtonBevel(painter, option->rect, palette, false, option->state & (State_Sunken | State_On));
        return;
    case PE_FrameGroupBox: {
        // A thin etched line: shadow, with the highlight one pixel below and right of it.
        const QRect r = option->rect.adjusted(0, 0, -1, -1);
        // The light outline goes first so that the dark one wins where they cross. Both are one
        // pixel smaller than the rectangle, so the shifted light one still ends inside it.
        draw.Outline(r.translated(1, 1), palette.color(QPalette::Light));
        draw.Outline(r, palette.color(QPalette::Dark));
        return;
    }
    case PE_PanelLineEdit:
        // An edit's plain field in one black line, as a list box's; an edit inside a control has none.
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0) {
            painter->fillRect(option->rect, palette.color(QPalette::Base));
            draw.Outline(option->rect, Win31Painter::FrameColor(palette));
            return;
        }
        break;
    case PE_IndicatorBranch: {
        // Dotted lines from the root to each row, and a plus or minus box on rows with children.
        const QPoint centre = option->rect.center();
        const QColor line = palette.color(QPalette::Dark);
        // Each cell joins up to three strokes at its centre. The last child has State_Item without
        // State_Sibling and gets a corner; a column passing an ancestor with more siblings has
        // only State_Sibling and gets a straight line down.
        if (option->state & (State_Item | State_Sibling))
            draw.DottedLine(QPoint(centre.x(), option->rect.top()), centre, line);
        if (option->state & State_Sibling)
            draw.DottedLine(centre, QPoint(centre.x(), option->rect.bottom()), line);
        if (option->state & State_Item)
            draw.DottedLine(centre, QPoint(option->rect.right(), centre.y()), line);
        // The box comes last, as its field must cover the lines that meet at the centre.
        if (option->state & State_Children)
            draw.ExpandBox(centre, option->state & State_Open, line, palette.color(QPalette::Base),
                           palette.color(QPalette::Text));
        return;
    }
    case PE_Frame:
        // The one-pixel outline goes with the frame width of 1 that pixelMetric gives for the same
        // views. Without a widget the cast yields null and the base style draws the frame.
        if (qobject_cast<const QAbstractItemView*>(widget)) {
            draw.Outline(option->rect, Win31Painter::FrameColor(palette));
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void Win31Style::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    switch (element) {
    case CE_PushButton:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            const bool pressed = button->state & (State_Sunken | State_On);
            if (!(button->features & QStyleOptionButton::Flat) || pressed)
                DrawButtonBevel(painter, button->rect, button->palette,
                                button->features & QStyleOptionButton::DefaultButton, pressed,
                                button->state & State_On);
            drawControl(CE_PushButtonLabel, button, painter, widget);
            if (button->state & State_HasFocus) {
                QStyleOptionFocusRect focus;
                focus.QStyleOption::operator=(*button);
                focus.rect = subElementRect(SE_PushButtonFocusRect, button, widget);
                drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
            }
            return;
        }
        break;
    case CE_PushButtonLabel:
        // A light caption on a light face (the clock's colour buttons) has a black shadow below
        // and right of it, which keeps it readable.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button && (button->state & State_Enabled) && qGray(button->palette.color(QPalette::ButtonText).rgb()) >= 112 &&
            qGray(button->palette.color(QPalette::Button).rgb()) >= 128) {
            QStyleOptionButton shadow(*button);
            shadow.palette.setColor(QPalette::ButtonText, Qt::black);
            shadow.rect.translate(1, 1);
            shadow.icon = QIcon();
            QCommonStyle::drawControl(element, &shadow, painter, widget);
        }
        // The common style's label moves by the button shift when pressed; the base style's does not.
        QCommonStyle::drawControl(element, option, painter, widget);
        return;
    case CE_ComboBoxLabel:
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            // The common style writes the label with the painter's pen, which the box set to its text colour.
            const bool selected = (combo->state & State_HasFocus) && !combo->editable;
            painter->save();
            painter->setPen(combo->palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
            QCommonStyle::drawControl(element, combo, painter, widget);
            painter->restore();
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void Win31Style::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (!m_complex.Draw(control, option, painter, widget))
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect Win31Style::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                 const QWidget* widget) const
{
    // Only a missing answer goes to the base style; an empty rectangle counts as an answer and is
    // returned as it is.
    if (const std::optional<QRect> rect = m_complex.SubControlRect(control, option, sub, widget))
        return *rect;
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

QRect Win31Style::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    if (element == SE_PushButtonFocusRect) {
        // Around the label's text, moved with it when the button is pressed.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button && !button->text.isEmpty()) {
            QRect text = button->fontMetrics.boundingRect(button->rect, Qt::AlignCenter | Qt::TextShowMnemonic,
                                                          button->text);
            // A label with a picture: the picture stands left of the text, 4 pixels apart, both centred.
            if (!button->icon.isNull()) {
                // An icon of 16x16 beside a text of 40x14 makes a label of 60x16, which starts 30
                // pixels left of the button's centre and 8 above it.
                const QSize label(button->iconSize.width() + 4 + text.width(),
                                  std::max(button->iconSize.height(), text.height()));
                text = QRect(button->rect.center() - QPoint(label.width() / 2, label.height() / 2), label);
            }
            // The dots stand a little off the text, but stay at least three pixels inside the
            // button, clear of a plain button's outline and its two-pixel bevel.
            text = text.adjusted(-2, -1, 2, 1).intersected(button->rect.adjusted(3, 3, -3, -3));
            // The shift comes after the limiting, so that the dots move by exactly the pixel that
            // the label moves.
            if (button->state & (State_Sunken | State_On))
                text.translate(1, 1);
            return text;
        }
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

int Win31Style::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return kCheckBoxSize;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return kRadioSize;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        return 1;
    case PM_ButtonDefaultIndicator:
        return 0;
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
        return Win31ComplexControls::kScrollBarExtent;
    case PM_DefaultFrameWidth:
        if (qobject_cast<const QAbstractItemView*>(widget))
            return 1;
        break;
    // A field's caret stands in the pixel column before its character, as Windows puts it, not
    // against the character's first column: the fill of a negative width lies left of its place.
    // A field asks with its frame's option and, in some Qt versions, without itself.
    case PM_TextCursorWidth:
        if (qobject_cast<const QLineEdit*>(widget) || (!widget && qstyleoption_cast<const QStyleOptionFrame*>(option)))
            return -1;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int Win31Style::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const
{
    switch (hint) {
    // The list drops down under the field as a list box, not as a menu over it.
    case SH_ComboBox_Popup:
        return 0;
    case SH_ScrollBar_Transient:
        return 0;
    // Windows 3.1 buttons carry their words alone; a picture is the program's own choice.
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

} // namespace vcl
