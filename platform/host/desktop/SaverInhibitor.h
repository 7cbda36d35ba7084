#pragma once
// One kind of "don't blank" request that the saver service honours: a program's inhibit over the
// session bus, the X server's suspended saver, a logind idle lock, or the desktop's own record of
// them. A kind that hears its requests end tells its SaverInhibitEvents at once.
namespace host {

class SaverInhibitor {
public:
    virtual ~SaverInhibitor() = default;

    // Whether a request of this kind holds now.
    virtual bool Inhibited() = 0;
    // False for a kind whose requests end unannounced: the service looks again while one holds.
    virtual bool AnnouncesEnd() const = 0;
};

} // namespace host
