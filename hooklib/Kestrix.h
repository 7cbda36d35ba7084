#pragma once
// The hook library's exports, bound by name when the program loads. Booleans cross as one byte,
// 0 or 1; every other value keeps its 16-bit width.
#include "platform/types/WinTypes.h"

#include <cstdint>

extern "C" {

std::int16_t WEP(std::int16_t exitCode);
std::uint8_t INSTALLMOUSEHOOK(std::uint8_t install, std::int16_t width, std::int16_t height,
                              std::uint16_t hookType);
std::uint8_t INSTALLSOUNDHOOK(std::uint8_t install);
std::uint8_t ISSOUNDHOOKINSTALLED();
std::uint8_t CHECKBRINGTOTOP();
std::uint8_t CHECKSOUND();
win::LRESULT MOUSEHOOKPROC(std::int16_t code, win::WPARAM wParam, win::LPARAM lParam);
win::LRESULT SOUNDHOOKPROC(std::int16_t code, win::WPARAM wParam, win::LPARAM lParam);

}
