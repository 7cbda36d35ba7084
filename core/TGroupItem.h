#pragma once
// One launch entry, made from an item line in Program Manager's layout:
// "title","command line",directory,icon file,x,y,icon index,shortcut,minimize
#include <cstdint>
#include <string>
#include <string_view>

class TGroupItem {
public:
    explicit TGroupItem(std::string_view itemLine);

    std::string Title;
    std::string CommandLine;
    std::string Directory;
    std::string IconPath;
    std::int16_t IconIndex = 0;
    // The line the record was made from; it is what is stored back, unchanged.
    std::string ItemLine;
};
