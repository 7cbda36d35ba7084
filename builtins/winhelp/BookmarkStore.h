#pragma once
// The bookmarks of each help file, kept from one run of the viewer to the next in WINHELP.INI
// in the Windows directory: a section named by the help file's name, one key per bookmark in
// menu order ("1" to "9") whose value is "topic number,name".
#include "builtins/winhelp/BookmarkList.h"

#include <string>

namespace winhelp {

class BookmarkStore {
public:
    // The help file's name without its folder, as "MORVANE.HLP".
    explicit BookmarkStore(std::string helpFileName);

    // Lines that are no "number,name" are left out.
    BookmarkList Load() const;
    // Replaces the file's bookmarks; raises vcl::Exception when the system refuses the write.
    void Save(const BookmarkList& marks) const;

private:
    std::string m_section;
};

} // namespace winhelp
