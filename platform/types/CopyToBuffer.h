#pragma once
// A text handed out into a caller's buffer as the Windows functions do.
#include <string_view>

namespace win {

// Copies the text, cut to fit and NUL-ended; its length, 0 when there is no buffer.
int CopyToBuffer(std::string_view text, char* buffer, int size);

} // namespace win
