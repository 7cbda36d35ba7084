#pragma once
// The layer's one message queue. A drain takes each message in turn through the WH_GETMESSAGE
// chain (HC_ACTION, lParam pointing to the MSG) and then to its window's procedure; messages for
// a window without one are dropped after the chain. While a QCoreApplication exists, posting
// schedules one drain on its event loop (at most one pending); PumpMessages drains at once.
// A drain handles only the messages queued when it starts; later ones wait for the next drain,
// so a window that keeps posting never starves the Qt event loop.
#include "platform/types/WinTypes.h"

#include <cstddef>

namespace win {

// Any thread may post. FALSE when the queue already holds kMessageQueueLimit messages.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// One drain on the calling thread, for code without an event loop; the number of messages handled.
int PumpMessages();

constexpr std::size_t kMessageQueueLimit = 8192;

} // namespace win
