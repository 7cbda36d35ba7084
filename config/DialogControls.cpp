/*
 * Builds plain controls at fixed rectangles and puts their Tab stops in order. Each maker gives
 * its control to the parent widget, which then owns it, so callers need not delete what they get
 * back. ChainTabOrder comes after the making, as it rearranges the focus chain that the existing
 * controls already form.
 */
#include "config/DialogControls.h"

#include "config/RecessedLabel.h"
#include "platform/vcl/FormFramePainter.h"
#include "platform/vcl/SystemLook.h"
#include "platform/types/WinTypes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

QLabel* MakeLabel(QWidget* parent, const char* text, QRect geometry)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(geometry);
    return label;
}

RecessedLabel* MakeCaption(QWidget* parent, const char* text, QRect geometry, bool centred)
{
    auto* label = new RecessedLabel(QString::fromUtf8(text), parent);
    label->setGeometry(geometry);
    if (centred)
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* caption, QRect geometry, const char* hint)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setGeometry(geometry);
    // Inside a QDialog a push button is auto-default unless told otherwise, and would then take
    // Enter whenever it has the focus.
    button->setAutoDefault(false);
    if (hint)
        button->setToolTip(QString::fromUtf8(hint));
    return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* caption, QRect geometry)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setGeometry(geometry);
    return box;
}

QLineEdit* MakeDisplay(QWidget* parent, QRect geometry)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(geometry);
    edit->setReadOnly(true);
    // Only shown: the Tab key passes over it to the page's first control that takes input.
    edit->setFocusPolicy(Qt::ClickFocus);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, vcl::SystemColor(win::COLOR_BTNFACE));
    edit->setPalette(palette);
    return edit;
}

void ChainTabOrder(const std::vector<QWidget*>& groups)
{
    // The list must not be empty, and the groups must share one window, since only the first
    // group's window is walked.
    QWidget* window = groups.front()->window();
    std::vector<QWidget*> chain;
    for (QWidget* group : groups) {
        // The focus chain is a ring, so a walk from the window back to itself meets each widget
        // once for each group.
        QWidget* widget = window;
        do {
            // A control's inner edit follows its control; it is no stop of its own.
            const bool proxy = widget->parentWidget() && widget->parentWidget()->focusProxy() == widget;
            if ((widget->focusPolicy() & Qt::TabFocus) && !proxy && (widget == group || group->isAncestorOf(widget)))
                chain.push_back(widget);
            widget = widget->nextInFocusChain();
        } while (widget != window);
    }
    // Linking waits until the stops are all collected, because setTabOrder changes the very chain
    // the walk reads. Stops A, B and C are linked A to B, then B to C; fewer than two change
    // nothing.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QFont DialogFont() { return vcl::SystemFont(); }

QPalette DialogPalette() { return vcl::SystemPalette(); }
