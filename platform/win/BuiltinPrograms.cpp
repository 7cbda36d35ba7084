#include "platform/win/BuiltinPrograms.h"

#include "platform/context/PlatformContext.h"
#include "platform/dos/DirectoryCache.h"
#include "platform/dos/DosNamespace.h"
#include "platform/dos/RegularFile.h"
#include "platform/win/ByteReader.h"

#include <array>
#include <string>
#include <vector>

namespace win {

namespace {

// A sheet of ruled paper.
const char* const kNotepadIcon[] = {
    "32 32 6 1",
    "  c None",
    "# c #000000",
    ". c #FFFFFF",
    "b c #0000FF",
    "g c #808080",
    "r c #FF0000",
    "                                ",
    "        #  #  #  #  #  #        ",
    "        #  #  #  #  #  #        ",
    "     #######################    ",
    "     #..#..#..#..#..#..#...#    ",
    "     #....r................#g   ",
    "     #....r................#g   ",
    "     #....r................#g   ",
    "     #....r................#g   ",
    "     #....r................#g   ",
    "     #..bbrbbbbbbbbbbbbbb..#g   ",
    "     #....r................#g   ",
    "     #....r................#g   ",
    "     #..bbrbbbbbbbbbbbbbb..#g   ",
    "     #....r................#g   ",
    "     #....r................#g   ",
    "     #..bbrbbbbbbbbbbbbbb..#g   ",
    "     #....r................#g   ",
    "     #....r................#g   ",
    "     #..bbrbbbbbbbbbbbbbb..#g   ",
    "     #....r................#g   ",
    "     #....r................#g   ",
    "     #..bbrbbbbbbbbbbbbbb..#g   ",
    "     #....r................#g   ",
    "     #....r................#g   ",
    "     #..bbrbbbbbbbbbbbbbb..#g   ",
    "     #....r................#g   ",
    "     #....r................#g   ",
    "     #....r................#g   ",
    "     #....r................#g   ",
    "     #######################    ",
    "       gggggggggggggggggggggg   "
};

// A closed book with a question mark.
const char* const kHelpIcon[] = {
    "32 32 5 1",
    "  c None",
    "# c #000000",
    "B c #000080",
    "y c #FFFF00",
    ". c #808080",
    "                                ",
    "                                ",
    "    ########################    ",
    "    #BBBBBBBBBBBBBBBBBBBBBB#    ",
    "    #BB#BBBBBBBBBBBBBBBBBBB#.   ",
    "    #BB#BBBBBBBBBBBBBBBBBBB#.   ",
    "    #BB#BBBBBBBBBBBBBBBBBBB#.   ",
    "    #BB#BBBBBBBBBBBBBBBBBBB#.   ",
    "    #BB#BBBBBBBBBBBBBBBBBBB#.   ",
    "    #BB#BBBBBByyyyyBBBBBBBB#.   ",
    "    #BB#BBBBByyBBByyBBBBBBB#.   ",
    "    #BB#BBBByyBBBBByyBBBBBB#.   ",
    "    #BB#BBBBBBBBBBByyBBBBBB#.   ",
    "    #BB#BBBBBBBBBByyBBBBBBB#.   ",
    "    #BB#BBBBBBBByyyBBBBBBBB#.   ",
    "    #BB#BBBBBBByyBBBBBBBBBB#.   ",
    "    #BB#BBBBBBByyBBBBBBBBBB#.   ",
    "    #BB#BBBBBBBBBBBBBBBBBBB#.   ",
    "    #BB#BBBBBBByyBBBBBBBBBB#.   ",
    "    #BB#BBBBBBByyBBBBBBBBBB#.   ",
    "    #BB#BBBBBBBBBBBBBBBBBBB#.   ",
    "    #BB#BBBBBBBBBBBBBBBBBBB#.   ",
    "    #BB#BBBBBBBBBBBBBBBBBBB#.   ",
    "    #BB#BBBBBBBBBBBBBBBBBBB#.   ",
    "    #BB#BBBBBBBBBBBBBBBBBBB#.   ",
    "    #BB#BBBBBBBBBBBBBBBBBBB#.   ",
    "    #BB#BBBBBBBBBBBBBBBBBBB#.   ",
    "    #BB#BBBBBBBBBBBBBBBBBBB#.   ",
    "    #BBBBBBBBBBBBBBBBBBBBBB#.   ",
    "    ########################.   ",
    "      ......................    ",
    "                                "
};

// Find compares for equality after folding, so a DOS name here must be in the case dos::FoldCase
// yields and carry its extension.
constexpr std::array kBuiltins{
    BuiltinProgram{"NOTEPAD.EXE", "notepad", kNotepadIcon},
    BuiltinProgram{"WINHELP.EXE", "winhelp", kHelpIcon},
};

constexpr std::string_view kSaverMarker = "TESSALY-SAVER:";
// Our module files are a few hundred bytes; the module name lies within the first ones.
constexpr std::size_t kSaverHeadBytes = 1024;

// Makes two spellings of a folder comparable by text alone; the disk isn't consulted and links
// aren't resolved.
std::filesystem::path Normal(std::filesystem::path path)
{
    path = path.lexically_normal();
    // A trailing slash survives lexically_normal as an empty file name: "/c/windows/" becomes
    // "/c/windows" here, while the root stays "/".
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
        path = path.parent_path();
    return path;
}

bool InWindowsDirectory(std::string_view folder)
{
    const auto& ns = platform::PlatformContext::Current().Dos();
    const auto host = ns.ToHost(folder);
    const auto windows = ns.ToHost(dos::DosNamespace::WindowsDirectory());
    return host && windows && Normal(*host) == Normal(*windows);
}

} // namespace

std::span<const BuiltinProgram> BuiltinPrograms::All() { return kBuiltins; }

const BuiltinProgram* BuiltinPrograms::Find(std::string_view dosFile)
{
    // The colon counts as a separator too, so "C:NOTEPAD" splits into "C:" and "NOTEPAD".
    const std::size_t split = dosFile.find_last_of("\\/:");
    std::string name = dos::FoldCase(split == std::string_view::npos ? dosFile : dosFile.substr(split + 1));
    if (name.empty())
        return nullptr;
    // Added after folding, so it must be in folded case already. "NOTEPAD" becomes "NOTEPAD.EXE";
    // "NOTEPAD.TXT" keeps its extension and matches no row.
    if (name.find('.') == std::string::npos)
        name += ".EXE";
    for (const BuiltinProgram& builtin : kBuiltins) {
        if (name != builtin.dosName)
            continue;
        // The separator stays on the folder: "C:\NOTEPAD.EXE" is checked as "C:\", since "C:"
        // alone would mean the drive's current directory.
        if (split == std::string_view::npos || InWindowsDirectory(dosFile.substr(0, split + 1)))
            return &builtin;
    }
    return nullptr;
}

std::filesystem::path BuiltinPrograms::ProgramFolder()
{
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Empty when the link can't be read; ProgramPath then yields the bare program name, a relative
    // path.
    return ec ? std::filesystem::path() : program.parent_path();
}

std::filesystem::path BuiltinPrograms::ProgramPath(const BuiltinProgram& builtin)
{
    return ProgramFolder() / builtin.program;
}

std::string BuiltinPrograms::SaverKey(const std::filesystem::path& hostFile)
{
    dos::RegularFile file = dos::RegularFile::Open(hostFile);
    const std::string bytes = file.IsOpen() ? file.ReadSome(kSaverHeadBytes) : std::string();
    const std::vector<std::uint8_t> head(bytes.begin(), bytes.end());
    return SaverKeyIn(head);
}

std::string BuiltinPrograms::SaverKeyIn(std::span<const std::uint8_t> head)
{
    const ByteReader bytes(head);
    const auto mz = bytes.U16(0);
    // The DOS header holds the offset of the new header at 0x3C. The two signatures are "MZ" and
    // "NE" read as little-endian words.
    const auto ne = bytes.U32(0x3C);
    if (mz != 0x5A4D || !ne || bytes.U16(*ne) != 0x454E)
        return {};
    // The table's offset counts from the NE header, and its first entry is a length byte followed
    // by the name. With the header at 0x80 and an offset of 0x40, the length is at 0xC0 and the
    // name starts at 0xC1.
    const auto resident = bytes.U16(*ne + 0x26);
    const auto length = resident ? bytes.U8(*ne + *resident) : std::nullopt;
    const auto name = length ? bytes.Slice(*ne + *resident + 1, *length) : std::nullopt;
    if (!name)
        return {};
    const std::string_view text(reinterpret_cast<const char*>(name->data()), name->size());
    // The marker must match in case, and alone it is refused, as an empty key means "not a saver".
    // "TESSALY-SAVER:STARS" gives "STARS".
    if (!text.starts_with(kSaverMarker) || text.size() == kSaverMarker.size())
        return {};
    // A copy, because text only points into the caller's bytes.
    return std::string(text.substr(kSaverMarker.size()));
}

std::filesystem::path BuiltinPrograms::SaverProgram() { return ProgramFolder() / "tessaly-saver"; }

QImage BuiltinPrograms::Icon(const BuiltinProgram& builtin)
{
    // Gives callers 32-bit pixels with alpha, whatever format the XPM loaded as, so the "None"
    // pixels stay transparent.
    return QImage(builtin.icon).convertToFormat(QImage::Format_ARGB32);
}

} // namespace win
