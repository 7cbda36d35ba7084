#pragma once
// The simulated machine for tests: every answer is scripted, every effect recorded, and
// message boxes are answered at once instead of blocking.
#include "platform/host/Host.h"

#include <vector>

namespace host {

struct RecordedStart {
    std::vector<std::string> argv;
    std::filesystem::path directory;
};

struct RecordedBox {
    BoxKind kind;
    std::string caption;
    std::string text;
};

class SimHost : public Host {
public:
    win::DWORD Version() override { return m_version; }
    win::UINT WaveOutDeviceCount() override { return m_waveDevices; }
    int ScreenWidth() override { return m_screenWidth; }
    int ScreenHeight() override { return m_screenHeight; }
    win::SYSTEMTIME LocalTime() override { return m_time; }
    win::DWORD TickCount() override { return m_tickCount; }
    void ShowMessageBox(BoxKind kind, const std::string& caption, const std::string& text) override;
    bool AcceptsHook(int idHook) override;
    int StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory) override;

    void SetVersion(int major, int minor);
    void SetWaveDevices(win::UINT count) { m_waveDevices = count; }
    void SetScreenSize(int width, int height);
    void SetTime(int hour, int minute, int second = 0);
    void SetTickCount(win::DWORD ms) { m_tickCount = ms; }
    // Makes SetWindowsHookEx fail for this hook kind until allowed again.
    void RefuseHook(int idHook, bool refuse);

    // Feeds one pointer move through the journal-record chain, as the desktop's input would.
    void InjectMouseMove(int x, int y);
    // Feeds any input message through the journal-record chain.
    void InjectInput(win::UINT message, int x, int y);

    // Started programs are recorded; they succeed with made-up process ids unless refused.
    void RefuseStarts(bool refuse) { m_refuseStarts = refuse; }
    const std::vector<RecordedStart>& Starts() const { return m_starts; }

    const std::vector<RecordedBox>& Boxes() const { return m_boxes; }
    void ClearBoxes() { m_boxes.clear(); }

private:
    win::DWORD m_version = 0x0A03;
    win::UINT m_waveDevices = 1;
    int m_screenWidth = 640;
    int m_screenHeight = 480;
    win::SYSTEMTIME m_time{1993, 4, 1, 1, 12, 0, 0, 0};
    win::DWORD m_tickCount = 0;
    bool m_refuseJournal = false;
    bool m_refuseGetMessage = false;
    bool m_refuseStarts = false;
    int m_nextPid = 1000;
    std::vector<RecordedStart> m_starts;
    std::vector<RecordedBox> m_boxes;
};

} // namespace host
