#pragma once
// Every kind of "don't blank" request the saver service honours, read as one: whether any holds,
// and since when the last one has ended, so that the delay counts again from that end.
#include "platform/host/desktop/SaverInhibitEvents.h"
#include "platform/host/desktop/SaverInhibitor.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace host {

class SaverInhibitors : public SaverInhibitEvents {
public:
    struct Reading {
        bool inhibited = false;
        // One of those holding announces no end.
        bool endUnheard = false;
        std::optional<std::uint64_t> sinceEndMs;
    };

    SaverInhibitors() = default;
    ~SaverInhibitors() override;
    SaverInhibitors(const SaverInhibitors&) = delete;
    SaverInhibitors& operator=(const SaverInhibitors&) = delete;

    void Add(std::unique_ptr<SaverInhibitor> kind);
    // The kinds of this session, once the bar is up so that no connection delays its start: the
    // X server's suspend, ours or the desktop's service on the session bus, logind's locks.
    void AddSessionKinds();
    // The service: called when a request changes; tells whether its saver runs.
    void Attach(std::function<void()> changed, std::function<bool()> saverActive);

    // The requests at monotonic time nowMs; an announced end is dated when first read.
    Reading Read(std::uint64_t nowMs);

    void InhibitChanged() override;
    void UserActivity() override;
    bool SaverActive() override;

private:
    std::vector<std::unique_ptr<SaverInhibitor>> m_kinds;
    std::function<void()> m_changed;
    std::function<bool()> m_saverActive;
    // At the last reading: an announcing kind held a request.
    bool m_announcedHeld = false;
    bool m_activity = false;
    std::optional<std::uint64_t> m_endedAt;
    // The kinds' deferred start ends with the set.
    QObject m_deferred;
};

} // namespace host
