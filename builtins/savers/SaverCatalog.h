#pragma once
// The built-in savers: the key their module file names, the title their CONTROL.INI section
// carries, their options and the scene they draw.
#include "builtins/savers/SaverScene.h"

#include <QString>

#include <memory>
#include <span>
#include <string_view>

namespace savers {

struct SaverOption {
    const char* key;   // in CONTROL.INI [Screen Saver.<title>]
    const char* label; // in the setup dialog
    bool text;         // a text rather than a number
    const char* initial;
    int minimum, maximum; // for numbers
};

class SaverOptions;

struct SaverKind {
    const char* key;
    const char* title;
    std::span<const SaverOption> options;
    std::unique_ptr<SaverScene> (*makeScene)(const SaverOptions& options);
};

class SaverCatalog {
public:
    static std::span<const SaverKind> All();
    // nullptr for a key of no built-in saver.
    static const SaverKind* Find(std::string_view key);
};

} // namespace savers
