#pragma once
// The program's icon, drawn rather than shipped: a clock face over a small launcher bar.
#include <QPixmap>

QPixmap ProgramIcon(int size = 32);
