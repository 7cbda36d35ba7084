#pragma once
// The Windows programs this system stands in for with programs of its own, built beside it:
// one row per DOS name. A row is all a new stand-in needs. The built-in screen savers are NE module
// files of our own making in the Windows directory, recognised by their module name.
#include <QImage>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace win {

struct BuiltinProgram {
    const char* dosName;     // its file name in the Windows directory
    const char* program;     // the stand-in, in the running program's folder
    const char* const* icon; // a 32 × 32 XPM, shown when the Windows directory holds no icon of it
};

class BuiltinPrograms {
public:
    static std::span<const BuiltinProgram> All();
    // The built-in a DOS file names: a bare name or one in the Windows directory, in any case,
    // with ".EXE" understood when the name has no extension. nullptr for any other file.
    static const BuiltinProgram* Find(std::string_view dosFile);
    // The folder of the running program, where the build and the install put the stand-ins.
    static std::filesystem::path ProgramFolder();
    static std::filesystem::path ProgramPath(const BuiltinProgram& builtin);
    static QImage Icon(const BuiltinProgram& builtin);

    // The built-in saver a file is the module file of: the key after "TESSALY-SAVER:" in the
    // module name (the first entry of its NE resident name table); empty for any other file.
    static std::string SaverKey(const std::filesystem::path& hostFile);
    // The same for the file's first bytes.
    static std::string SaverKeyIn(std::span<const std::uint8_t> head);
    // The program that runs the built-in savers, given the key and the saver's switch.
    static std::filesystem::path SaverProgram();
};

} // namespace win
