#pragma once
// Pointer motion of the whole screen, reported as WM_MOUSEMOVE input to the layer (and left and
// right button presses and releases, with RECORD). RECORD sees every pointer event
// the server processes, those injected through XTEST (remote desktops, xdotool) included;
// XInput2 raw motion, the fallback for servers without RECORD, misses absolute XTEST moves.
// Neither costs anything while the pointer rests. A burst read at once yields one move record,
// the last position.
#include "platform/host/desktop/X11Connection.h"
#include "platform/types/WinTypes.h"

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace host {

class HostEvents;

class PointerWatch : public QObject {
public:
    enum class Source { None, Record, RawMotion };

    // Starts at once; `useRecord` false goes straight to raw motion.
    PointerWatch(X11Connection& x, HostEvents& events, bool useRecord = true);
    ~PointerWatch() override;

    Source ActiveSource() const { return m_source; }
    // From the event filter: raw motion events of the X input extension.
    void OnGenericEvent(const xcb_generic_event_t* event);

private:
    bool StartRecord();
    bool StartRawMotion();
    void ReadRecord();
    void QueryPointer();
    void Record(win::UINT message, int x, int y);

    X11Connection& m_x;
    HostEvents& m_events;
    Source m_source = Source::None;
    xcb_connection_t* m_record = nullptr;
    unsigned int m_recordSequence = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_inputOpcode = -1;
    bool m_queryQueued = false;
};

} // namespace host
