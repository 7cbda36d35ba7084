#pragma once
// Making the dialog's plain controls at their place: one helper per kind of control.
#include <QRect>

#include <vector>

class QCheckBox;
class QFont;
class QPalette;
class RecessedLabel;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

QLabel* MakeLabel(QWidget* parent, const char* text, QRect geometry);
// A recessed 3-D caption.
RecessedLabel* MakeCaption(QWidget* parent, const char* text, QRect geometry, bool centred = false);
// A push button with its tooltip; the hint may be null.
QPushButton* MakeButton(QWidget* parent, const char* caption, QRect geometry, const char* hint = nullptr);
QCheckBox* MakeCheckBox(QWidget* parent, const char* caption, QRect geometry);
// A read-only edit on the button face, which a page only shows a name in.
QLineEdit* MakeDisplay(QWidget* parent, QRect geometry);
// The tab chain of the groups' window: each group's controls in their present order, the groups
// one after another in the order given.
void ChainTabOrder(const std::vector<QWidget*>& groups);
// The dialogs' font: the Windows 3.1 sans serif at 8 points, or the nearest one the host has.
QFont DialogFont();
// The system colours of WIN.INI [colors] as the controls' palette, grey text when disabled.
QPalette DialogPalette(QPalette palette);
