/*
 * Passes the view to Qt's widget accessible with the fixed role Graphic.
 */
#include "config/PictureViewAccessible.h"

#include "config/PictureView.h"

PictureViewAccessible::PictureViewAccessible(PictureView* view) : QAccessibleWidget(view, QAccessible::Graphic) {}
