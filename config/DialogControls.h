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
// The dialogs' font and palette: the program's one font and the system colours of WIN.INI [colors].
QFont DialogFont();
QPalette DialogPalette();
