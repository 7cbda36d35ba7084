#include "hooklib/Kestrix.h"

#include "platform/win/Hooks.h"

#include <atomic>

namespace {

// Any fixed non-zero value: the layer keeps nothing per module.
constexpr win::HINSTANCE kLibraryInstance = 0x4B58;

// The library's whole state, zero at load. Every field is atomic so that a host calling a hook
// procedure from another thread races with nothing; the flags are read and cleared in one exchange.
std::atomic<win::HHOOK> MouseHook{0};
std::atomic<win::HHOOK> SoundHook{0};
std::atomic<std::uint8_t> BringToTop{0};
std::atomic<std::uint8_t> SoundDone{0};
std::atomic<std::uint8_t> SoundHookInstalled{0};
std::atomic<std::int16_t> ScreenWidth{0};
std::atomic<std::int16_t> ScreenHeight{0};
std::atomic<std::uint16_t> HookType{0};

std::uint8_t AsBool(bool value)
{
    return value ? 1 : 0;
}

// A handle counts as set when, read as a signed 32-bit number, it is greater than 0.
bool IsSet(win::HHOOK hook)
{
    return static_cast<std::int32_t>(hook) > 0;
}

// coordinate > size - 10: the bound in 16-bit signed arithmetic, the word zero-extended, so a
// negative bound admits every coordinate.
bool Beyond(win::UINT coordinate, std::int16_t size)
{
    const auto bound = static_cast<std::int16_t>(size - 10);
    return static_cast<std::int32_t>(coordinate) > static_cast<std::int32_t>(bound);
}

} // namespace

extern "C" {

std::int16_t WEP(std::int16_t exitCode)
{
    // The C++ runtime finalises the library when it unloads; any hook still set stays set.
    (void)exitCode;
    return 1;
}

std::uint8_t INSTALLMOUSEHOOK(std::uint8_t install, std::int16_t width, std::int16_t height,
                              std::uint16_t hookType)
{
    if (!install)
        return AsBool(win::UnhookWindowsHookEx(MouseHook) != win::FALSE);
    MouseHook = win::SetWindowsHookEx(win::WH_JOURNALRECORD, MOUSEHOOKPROC, kLibraryInstance, 0);
    const bool installed = IsSet(MouseHook);
    BringToTop = 0;
    ScreenWidth = width;
    ScreenHeight = height;
    HookType = hookType;
    if (!installed)
        win::UnhookWindowsHookEx(MouseHook);
    return AsBool(installed);
}

std::uint8_t INSTALLSOUNDHOOK(std::uint8_t install)
{
    if (!install) {
        const bool removed = win::UnhookWindowsHookEx(SoundHook) != win::FALSE;
        SoundHookInstalled = 0;
        return AsBool(removed);
    }
    SoundHook = win::SetWindowsHookEx(win::WH_GETMESSAGE, SOUNDHOOKPROC, kLibraryInstance, 0);
    const bool installed = IsSet(SoundHook);
    SoundDone = 0;
    // Follows the request, not the outcome.
    SoundHookInstalled = 1;
    if (!installed)
        win::UnhookWindowsHookEx(SoundHook);
    return AsBool(installed);
}

std::uint8_t ISSOUNDHOOKINSTALLED()
{
    return SoundHookInstalled;
}

std::uint8_t CHECKBRINGTOTOP()
{
    return BringToTop.exchange(0);
}

std::uint8_t CHECKSOUND()
{
    return SoundDone.exchange(0);
}

win::LRESULT MOUSEHOOKPROC(std::int16_t code, win::WPARAM wParam, win::LPARAM lParam)
{
    if (code != win::HC_ACTION)
        return 0;
    const auto* event = reinterpret_cast<const win::EVENTMSG*>(lParam);
    const auto corner = static_cast<std::uint8_t>(HookType & 0xFF);
    if (corner == 0) {
        if (event && event->message == win::WM_MOUSEMOVE && Beyond(event->paramL, ScreenWidth)
            && Beyond(event->paramH, ScreenHeight))
            BringToTop = 1;
    } else if (corner == 1) {
        if (event && event->message == win::WM_MOUSEMOVE && event->paramL < 10
            && Beyond(event->paramH, ScreenHeight))
            BringToTop = 1;
    } else {
        return 0;
    }
    return win::CallNextHookEx(MouseHook, code, wParam, lParam);
}

win::LRESULT SOUNDHOOKPROC(std::int16_t code, win::WPARAM wParam, win::LPARAM lParam)
{
    const auto* msg = reinterpret_cast<const win::MSG*>(lParam);
    if (code < 0 || !msg || msg->message != win::MM_WOM_DONE)
        return win::CallNextHookEx(SoundHook, code, wParam, lParam);
    // Not passed on; the message still reaches its window, as a get-message hook cannot drop it.
    SoundDone = 1;
    return 1;
}

} // extern "C"
