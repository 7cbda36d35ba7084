/*
 * Walks the arguments once, left to right, then loads the named file; the first thing that fails
 * ends the work with a Failure holding an exit code and a message. The file is stored last, so
 * Ok() is true only once a file with at least one topic has been read.
 */
#include "builtins/winhelp/HelpRequest.h"

#include <charconv>

namespace winhelp {

namespace {

constexpr const char* kUsage = "Usage: winhelp [-n <context number>] <help file>";

std::optional<std::uint32_t> ContextNumber(const std::string& text)
{
    std::uint32_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Parsing stops at the first character that is no digit, so the end check refuses "12x";
    // 4294967296 is refused as out of range.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

} // namespace

HelpRequest HelpRequest::Failure(int exitCode, std::string error)
{
    HelpRequest request;
    request.m_exitCode = exitCode;
    request.m_error = std::move(error);
    return request;
}

HelpRequest HelpRequest::FromArguments(const std::vector<std::string>& args)
{
    HelpRequest request;
    bool haveFile = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            // From here on a name that starts with "-" is taken as the file.
            optionsEnded = true;
        } else if (!optionsEnded && arg == "-n") {
            if (i + 1 == args.size())
                return Failure(kUsageError, std::string("-n needs a context number.\n") + kUsage);
            // The increment steps over the number, so it is not taken for the file; a second -n
            // replaces the first.
            request.m_context = ContextNumber(args[++i]);
            if (!request.m_context)
                return Failure(kUsageError, "\"" + args[i] + "\" is not a context number.\n" + kUsage);
        } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            return Failure(kUsageError, "Unknown option \"" + arg + "\".\n" + kUsage);
        } else if (haveFile) {
            return Failure(kUsageError, std::string("Only one help file can be shown.\n") + kUsage);
        } else {
            request.m_path = arg;
            haveFile = true;
        }
    }
    // An empty argument sets haveFile but names nothing, so the path is tested too.
    if (!haveFile || request.m_path.empty())
        return Failure(kUsageError, std::string("No help file was named.\n") + kUsage);

    std::error_code error;
    auto file = HelpFile::Load(request.m_path, error);
    if (!file)
        return Failure(kFileError, "Cannot open the help file " + request.m_path.string() + ":\n"
                                       + error.message() + ".");
    if (file->Topics().empty())
        return Failure(kFileError, "The file " + request.m_path.string() + " holds no help topics.");
    request.m_file = std::move(file);
    return request;
}

} // namespace winhelp
