/* A 32-bit Windows screen saver of the tests' own. "/s" covers the screen in one colour and ends
 * on a key, a click or a pointer move; "/c" (or no switch) writes its setting into CONTROL.INI and
 * shows a small setup window that a key or a click closes. Built with QUIT_AT_ONCE it ends at
 * once without a window, as a saver does that lacks what it needs. */
#include <windows.h>

#ifndef QUIT_AT_ONCE
#define SAVER_COLOUR RGB(0, 96, 160)
/* A move smaller than this is the pointer settling, not the user. */
#define MOVE_SLACK 4

static POINT g_firstPoint;
static BOOL g_havePoint;

/* Both windows close on a key or a click and end the program with them. */
static LRESULT CALLBACK ClosingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

/* The saver also closes on a pointer move. */
static LRESULT CALLBACK SaverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE) {
        const POINT at = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        if (!g_havePoint) {
            g_firstPoint = at;
            g_havePoint = TRUE;
        } else if (abs(at.x - g_firstPoint.x) > MOVE_SLACK || abs(at.y - g_firstPoint.y) > MOVE_SLACK) {
            DestroyWindow(hwnd);
        }
        return 0;
    }
    return ClosingProc(hwnd, message, wParam, lParam);
}

static int Run(HINSTANCE instance, WNDPROC proc, const char* name, DWORD style, DWORD exStyle, int width, int height)
{
    WNDCLASSA cls = {0};
    cls.lpfnWndProc = proc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    cls.hbrBackground = CreateSolidBrush(SAVER_COLOUR);
    cls.lpszClassName = name;
    if (!RegisterClassA(&cls))
        return 1;
    HWND hwnd = CreateWindowExA(exStyle, name, name, style, 0, 0, width, height, NULL, NULL, instance, NULL);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

#endif

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    (void)previous;
    (void)show;
#ifdef QUIT_AT_ONCE
    (void)instance;
    (void)commandLine;
    return 3;
#else
    const char* option = commandLine;
    while (*option == ' ')
        ++option;
    if ((option[0] == '/' || option[0] == '-') && (option[1] == 's' || option[1] == 'S')) {
        ShowCursor(FALSE);
        return Run(instance, SaverProc, "TestSaver", WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST,
                   GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    }
    if (!WritePrivateProfileStringA("Screen Saver.Test Saver", "Setting", "written by setup", "CONTROL.INI"))
        return 2;
    return Run(instance, ClosingProc, "TestSaverSetup", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 240, 120);
#endif
}
