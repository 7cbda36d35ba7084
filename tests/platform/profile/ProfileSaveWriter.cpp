// Test helper: a program start over a prefix that kills itself with SIGKILL right after its
// KILL-AT-th durable file-system step (an fsync or a rename; 0 never kills). With `start` the
// steps are those of the start; with `save` those of a save, after the start, of the dialog's
// settings to MORVANE.INI, WIN.INI and SYSTEM.INI as one unit, which then prints "steps N".
//
// The steps are counted by this program's own rename and fsync, which the layer's library
// calls in place of the C library's.
#include "platform/context/PlatformContext.h"
#include "platform/vcl/IniSave.h"
#include "platform/vcl/TIniFile.h"
#include "platform/win/Profile.h"

#include <dlfcn.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The interposed calls below have no other way to reach the program's count.
long g_killAt = 0;
long g_steps = 0;

template <typename Function>
Function Real(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

void Stepped()
{
    if (++g_steps == g_killAt)
        ::raise(SIGKILL);
}

} // namespace

extern "C" int rename(const char* from, const char* to)
{
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    const int result = real(from, to);
    Stepped();
    return result;
}

extern "C" int fsync(int fd)
{
    static const auto real = Real<int (*)(int)>("fsync");
    const int result = real(fd);
    Stepped();
    return result;
}

int main(int argc, char** argv)
{
    const std::string mode = argc == 4 ? argv[2] : "";
    if (mode != "save" && mode != "start") {
        std::fprintf(stderr, "usage: profile-save-writer PREFIX save|start KILL-AT\n");
        return 2;
    }
    const long killAt = std::atol(argv[3]);
    if (mode == "start")
        g_killAt = killAt;
    platform::PlatformContext context(argv[1]);
    if (mode == "start")
        return 0;
    g_killAt = killAt;
    g_steps = 0;
    vcl::IniSave save;
    vcl::TIniFile settings("Morvane.Ini");
    settings.WriteInteger("Settings", "SSChange", 1);
    settings.WriteInteger("Settings", "BMPTimer", 45);
    settings.EraseSection("Desktop");
    settings.WriteString("Desktop", "0", "C:\\WINDOWS\\SKY.BMP,1");
    win::WritePrivateProfileString("windows", "ScreenSaveActive", "1", "win.ini");
    win::WritePrivateProfileString("windows", "ScreenSaveTimeOut", "300", "win.ini");
    win::WritePrivateProfileString("boot", "SCRNSAVE.EXE", "C:\\WINDOWS\\STARS.SCR", "system.ini");
    save.Commit();
    std::printf("steps %ld\n", g_steps);
    return 0;
}
