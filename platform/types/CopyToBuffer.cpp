/*
 * Hands text to a caller's fixed buffer, keeping one byte for the NUL: size 4 turns "abcdef" into
 * "abc".
 */
#include "platform/types/CopyToBuffer.h"

#include <algorithm>
#include <cstring>

namespace win {

int CopyToBuffer(std::string_view text, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    const int length = std::min(int(text.size()), size - 1);
    std::memcpy(buffer, text.data(), std::size_t(length));
    buffer[length] = '\0';
    return length;
}

} // namespace win
