#pragma once
// One save of settings as one unit: the profile writes made while it is open, through TIniFile
// or the win profile functions, reach each file in a single replacement at Commit, every file
// or none even when the program is killed. A save left without Commit (an error stopped it)
// changes no file.
#include <string>

namespace vcl {

class IniSave {
public:
    IniSave();
    ~IniSave();
    IniSave(const IniSave&) = delete;
    IniSave& operator=(const IniSave&) = delete;

    // Replaces every changed file once; raises "Unable to write to <name>" for the first file
    // that refuses, and every file then stays as it was.
    void Commit();

private:
    bool m_open = true;
};

} // namespace vcl
