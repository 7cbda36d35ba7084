#include "platform/LogCategories.h"

// Warnings and above stay off too: these are reasons for results, not faults of the program.
Q_LOGGING_CATEGORY(lcX11, "tessaly.x11", QtFatalMsg)
Q_LOGGING_CATEGORY(lcDde, "tessaly.dde", QtFatalMsg)
Q_LOGGING_CATEGORY(lcProfile, "tessaly.profile", QtFatalMsg)
Q_LOGGING_CATEGORY(lcSound, "tessaly.sound", QtFatalMsg)
Q_LOGGING_CATEGORY(lcPicture, "tessaly.picture", QtFatalMsg)
Q_LOGGING_CATEGORY(lcProcess, "tessaly.process", QtFatalMsg)
Q_LOGGING_CATEGORY(lcRuntime, "tessaly.runtime", QtFatalMsg)
Q_LOGGING_CATEGORY(lcSession, "tessaly.session", QtFatalMsg)
