#include "platform/win/IconStore.h"

namespace win {

HICON IconStore::Add(QImage image)
{
    if (image.isNull())
        return 0;
    // After 2^32 handles the count starts again above the reserved values, skipping live ones.
    while (m_next <= 1 || m_images.count(m_next))
        ++m_next;
    const HICON handle = m_next++;
    m_images.emplace(handle, std::move(image));
    return handle;
}

const QImage* IconStore::Image(HICON icon) const
{
    const auto found = m_images.find(icon);
    return found == m_images.end() ? nullptr : &found->second;
}

bool IconStore::Remove(HICON icon) { return m_images.erase(icon) != 0; }

} // namespace win
