#pragma once
// The images behind icon handles. Handles start above 1, which ExtractIcon keeps for "not an
// icon file", and are not reused while the store lives.
#include "platform/win/Shell.h"

#include <QImage>

#include <map>

namespace win {

class IconStore {
public:

    // A new handle for the image; 0 for a null image.
    HICON Add(QImage image);
    // The handle's image; nullptr for 0, 1 and handles not (or no longer) stored.
    const QImage* Image(HICON icon) const;
    // False when the handle was not stored.
    bool Remove(HICON icon);
    std::size_t Size() const { return m_images.size(); }

private:
    std::map<HICON, QImage> m_images;
    HICON m_next = 0x100;
};

} // namespace win
