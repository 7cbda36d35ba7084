#include "platform/vcl/DdeFrameDecoder.h"

#include <algorithm>
#include <cstdint>

namespace vcl {

namespace {

std::uint32_t PayloadLength(std::string_view header)
{
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i)
        length = (length << 8) | static_cast<unsigned char>(header[5 + std::size_t(i)]);
    return length;
}

bool KnownKind(char kind)
{
    return kind == char(ddewire::FrameKind::Request) || kind == char(ddewire::FrameKind::Data)
        || kind == char(ddewire::FrameKind::NoData);
}

} // namespace

DdeFrameDecoder::DdeFrameDecoder(std::size_t maxPayload) : m_maxPayload(maxPayload) {}

bool DdeFrameDecoder::Feed(std::string_view bytes)
{
    if (m_bad)
        return false;
    m_buffer.append(bytes);
    CheckHeader();
    return !m_bad;
}

void DdeFrameDecoder::CheckHeader()
{
    // Garbage is caught at its first byte that cannot belong to a header, not only once nine
    // bytes have come, so a peer that sends one wrong byte and waits is not waited for.
    const std::size_t seen = std::min(m_buffer.size(), ddewire::kMagic.size());
    if (std::string_view(m_buffer).substr(0, seen) != ddewire::kMagic.substr(0, seen)) {
        m_bad = true;
        return;
    }
    if (m_buffer.size() > ddewire::kMagic.size() && !KnownKind(m_buffer[ddewire::kMagic.size()])) {
        m_bad = true;
        return;
    }
    if (m_buffer.size() >= ddewire::kHeaderSize && PayloadLength(m_buffer) > m_maxPayload)
        m_bad = true;
}

std::optional<ddewire::Frame> DdeFrameDecoder::Next()
{
    if (m_bad || m_buffer.size() < ddewire::kHeaderSize)
        return std::nullopt;
    const std::size_t length = PayloadLength(m_buffer);
    if (m_buffer.size() - ddewire::kHeaderSize < length)
        return std::nullopt;
    ddewire::Frame frame;
    frame.kind = ddewire::FrameKind(m_buffer[ddewire::kMagic.size()]);
    frame.payload = m_buffer.substr(ddewire::kHeaderSize, length);
    m_buffer.erase(0, ddewire::kHeaderSize + length);
    CheckHeader();
    return frame;
}

} // namespace vcl
