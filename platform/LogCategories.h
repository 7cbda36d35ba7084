#pragma once
// Where the layer turns a failure into a Windows result it says why, in one of these categories.
// All are silent by default; QT_LOGGING_RULES='tessaly.*=true' (or 'tessaly.dde=true', ...)
// turns them on.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcX11)
Q_DECLARE_LOGGING_CATEGORY(lcDde)
Q_DECLARE_LOGGING_CATEGORY(lcProfile)
Q_DECLARE_LOGGING_CATEGORY(lcSound)
Q_DECLARE_LOGGING_CATEGORY(lcPicture)
Q_DECLARE_LOGGING_CATEGORY(lcProcess)
Q_DECLARE_LOGGING_CATEGORY(lcRuntime)
Q_DECLARE_LOGGING_CATEGORY(lcSession)
