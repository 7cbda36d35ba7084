#include "platform/host/desktop/PulseProbe.h"

#include "platform/host/desktop/SharedLibrary.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

// libpulse and its codec libraries are loaded only when a server may answer; the headers give
// the types, so each pointer keeps the function's declared signature.
struct Pulse {
    Pulse();
    bool Loaded() const { return m_loaded; }

    SharedLibrary library{"libpulse.so.0"};
    decltype(&pa_mainloop_new) mainloopNew = nullptr;
    decltype(&pa_mainloop_free) mainloopFree = nullptr;
    decltype(&pa_mainloop_get_api) mainloopGetApi = nullptr;
    decltype(&pa_mainloop_prepare) mainloopPrepare = nullptr;
    decltype(&pa_mainloop_poll) mainloopPoll = nullptr;
    decltype(&pa_mainloop_dispatch) mainloopDispatch = nullptr;
    decltype(&pa_context_new) contextNew = nullptr;
    decltype(&pa_context_set_state_callback) contextSetStateCallback = nullptr;
    decltype(&pa_context_connect) contextConnect = nullptr;
    decltype(&pa_context_disconnect) contextDisconnect = nullptr;
    decltype(&pa_context_unref) contextUnref = nullptr;
    decltype(&pa_context_get_state) contextGetState = nullptr;
    decltype(&pa_context_get_sink_info_list) contextGetSinkInfoList = nullptr;
    decltype(&pa_operation_get_state) operationGetState = nullptr;
    decltype(&pa_operation_cancel) operationCancel = nullptr;
    decltype(&pa_operation_unref) operationUnref = nullptr;

private:
    bool m_loaded = false;
};

Pulse::Pulse()
{
    m_loaded = library.Resolve("pa_mainloop_new", mainloopNew)
        && library.Resolve("pa_mainloop_free", mainloopFree)
        && library.Resolve("pa_mainloop_get_api", mainloopGetApi)
        && library.Resolve("pa_mainloop_prepare", mainloopPrepare)
        && library.Resolve("pa_mainloop_poll", mainloopPoll)
        && library.Resolve("pa_mainloop_dispatch", mainloopDispatch)
        && library.Resolve("pa_context_new", contextNew)
        && library.Resolve("pa_context_set_state_callback", contextSetStateCallback)
        && library.Resolve("pa_context_connect", contextConnect)
        && library.Resolve("pa_context_disconnect", contextDisconnect)
        && library.Resolve("pa_context_unref", contextUnref)
        && library.Resolve("pa_context_get_state", contextGetState)
        && library.Resolve("pa_context_get_sink_info_list", contextGetSinkInfoList)
        && library.Resolve("pa_operation_get_state", operationGetState)
        && library.Resolve("pa_operation_cancel", operationCancel)
        && library.Resolve("pa_operation_unref", operationUnref);
}

// Loaded once and kept: the probe runs again for every new host.
const Pulse& LoadPulse()
{
    static const Pulse& pulse = *new Pulse;
    return pulse;
}

bool Exists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// True when a client configuration file names a server or asks for the TCP or display fallbacks.
bool ConfigNamesServer(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        if (key == "default-server" && !value.empty())
            return true;
        if ((key == "auto-connect-localhost" || key == "auto-connect-display")
            && (value == "yes" || value == "true" || value == "on" || value == "1"))
            return true;
    }
    return false;
}

bool ClientConfigNamesServer()
{
    const std::string explicitConfig = Environment("PULSE_CLIENTCONFIG");
    if (!explicitConfig.empty())
        return ConfigNamesServer(explicitConfig);
    std::vector<std::filesystem::path> files{"/etc/pulse/client.conf"};
    std::error_code error;
    for (const auto& dropIn : std::filesystem::directory_iterator("/etc/pulse/client.conf.d", error))
        if (dropIn.path().extension() == ".conf")
            files.push_back(dropIn.path());
    const std::string configHome = Environment("XDG_CONFIG_HOME");
    const std::string home = Environment("HOME");
    if (!configHome.empty())
        files.push_back(std::filesystem::path(configHome) / "pulse/client.conf");
    if (!home.empty()) {
        files.push_back(std::filesystem::path(home) / ".config/pulse/client.conf");
        files.push_back(std::filesystem::path(home) / ".pulse/client.conf");
    }
    return std::any_of(files.begin(), files.end(), ConfigNamesServer);
}

// Whether libpulse could reach any server from here, judged by the places its client looks:
// PULSE_SERVER, the client configuration, the user's and the system-wide native sockets. When
// none exists a connection would fail, so the answer is 0 without loading the library.
bool ServerMayAnswer()
{
    if (!Environment("PULSE_SERVER").empty() || ClientConfigNamesServer())
        return true;
    if (Exists("/var/run/pulse/native"))
        return true;
    const std::string runtimePath = Environment("PULSE_RUNTIME_PATH");
    if (!runtimePath.empty())
        return Exists(std::filesystem::path(runtimePath) / "native");
    const std::string runtimeDir = Environment("XDG_RUNTIME_DIR");
    if (!runtimeDir.empty())
        return Exists(std::filesystem::path(runtimeDir) / "pulse/native");
    // Without a runtime folder libpulse looks under HOME in a place named after the machine id;
    // rather than re-create that rule, the question is left to libpulse.
    return true;
}

struct ProbeState {
    pa_context_state_t context = PA_CONTEXT_UNCONNECTED;
    bool listed = false;
    bool listFailed = false;
    unsigned sinks = 0;
};

struct MainloopFree {
    void operator()(pa_mainloop* loop) const { LoadPulse().mainloopFree(loop); }
};

struct ContextRelease {
    void operator()(pa_context* context) const
    {
        // Disconnecting reports a state change; the probe's state must not be touched after this.
        LoadPulse().contextSetStateCallback(context, nullptr, nullptr);
        LoadPulse().contextDisconnect(context);
        LoadPulse().contextUnref(context);
    }
};

struct OperationRelease {
    void operator()(pa_operation* operation) const
    {
        if (LoadPulse().operationGetState(operation) == PA_OPERATION_RUNNING)
            LoadPulse().operationCancel(operation);
        LoadPulse().operationUnref(operation);
    }
};

void OnContextState(pa_context* context, void* data)
{
    static_cast<ProbeState*>(data)->context = LoadPulse().contextGetState(context);
}

void OnSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* data)
{
    auto& state = *static_cast<ProbeState*>(data);
    if (eol < 0)
        state.listFailed = true;
    if (eol != 0)
        state.listed = true;
    else if (info)
        ++state.sinks;
}

// Runs the loop until done() holds; false when the deadline passes first or the loop fails.
template <typename Done>
bool RunUntil(pa_mainloop* loop, Clock::time_point deadline, Done done)
{
    while (!done()) {
        const auto left = std::chrono::ceil<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        const int timeout = int(std::min<long long>(left.count(), std::numeric_limits<int>::max()));
        if (LoadPulse().mainloopPrepare(loop, timeout) < 0 || LoadPulse().mainloopPoll(loop) < 0
            || LoadPulse().mainloopDispatch(loop) < 0)
            return false;
    }
    return true;
}

PulseProbe::SinkCount Failed(const char* why) { return {0, why}; }

} // namespace

PulseProbe::SinkCount PulseProbe::CountSinks(std::chrono::milliseconds budget)
{
    const auto deadline = Clock::now() + budget;
    // Declared before the pa objects so that it outlives every callback they may still make.
    ProbeState state;

    if (!ServerMayAnswer())
        return Failed("no sound server socket and none configured");
    const Pulse& pa = LoadPulse();
    if (!pa.Loaded())
        return Failed("libpulse cannot be loaded");
    std::unique_ptr<pa_mainloop, MainloopFree> loop(pa.mainloopNew());
    if (!loop)
        return Failed("libpulse made no main loop");
    std::unique_ptr<pa_context, ContextRelease> context(
        pa.contextNew(pa.mainloopGetApi(loop.get()), "Tessaly"));
    if (!context)
        return Failed("libpulse made no context");
    pa.contextSetStateCallback(context.get(), OnContextState, &state);
    // No autospawn: asking for the device count must never start a sound server.
    if (pa.contextConnect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return Failed("the connection to the sound server failed");

    const bool settled = RunUntil(loop.get(), deadline, [&] {
        return state.context == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state.context);
    });
    if (!settled)
        return Failed("the sound server did not answer in time");
    if (state.context != PA_CONTEXT_READY)
        return Failed("the sound server refused the connection");

    std::unique_ptr<pa_operation, OperationRelease> listing(
        pa.contextGetSinkInfoList(context.get(), OnSinkInfo, &state));
    if (!listing)
        return Failed("the sink query could not be sent");
    const bool listed = RunUntil(loop.get(), deadline, [&] {
        return state.listed || !PA_CONTEXT_IS_GOOD(state.context);
    });
    if (!listed || !state.listed)
        return Failed("the sink query was not answered in time");
    if (state.listFailed)
        return Failed("the sink query failed");
    return {win::UINT(std::min<unsigned>(state.sinks, std::numeric_limits<win::UINT>::max())), nullptr};
}

} // namespace host
