#pragma once
// What the kinds of "don't blank" request tell the saver service, and the one thing they ask it.
namespace host {

class SaverInhibitEvents {
public:
    virtual ~SaverInhibitEvents() = default;

    // A request began or ended.
    virtual void InhibitChanged() = 0;
    // A program reported the user active: the delay counts again from now.
    virtual void UserActivity() = 0;
    // Whether a saver the service started still runs.
    virtual bool SaverActive() = 0;
};

} // namespace host
