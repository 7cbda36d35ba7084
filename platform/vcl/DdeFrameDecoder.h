#pragma once
// Takes frames of the DDE wire format out of a byte stream that arrives in pieces of any size.
// A wrong magic, an unknown kind or a length above the cap makes the stream bad for good:
// nothing after garbage can be trusted to start a frame.
#include "platform/vcl/DdeWire.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vcl {

class DdeFrameDecoder {
public:
    explicit DdeFrameDecoder(std::size_t maxPayload);

    // Keeps the bytes for the frames to come; false once the stream is bad.
    bool Feed(std::string_view bytes);
    // The next complete frame, or nullopt while it is incomplete or when the stream is bad.
    std::optional<ddewire::Frame> Next();

    bool Bad() const { return m_bad; }
    // Bytes received but not yet taken as frames.
    std::size_t Pending() const { return m_buffer.size(); }

private:
    // Checks the header once it is all there; marks the stream bad when it is not a frame's.
    void CheckHeader();

    std::size_t m_maxPayload;
    std::string m_buffer;
    bool m_bad = false;
};

} // namespace vcl
