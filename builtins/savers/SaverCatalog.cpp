/*
 * Holds the table of built-in savers and finds entries in it by key. Each row pairs option
 * descriptions with a function that builds the scene from loaded values. The keys a function asks
 * for must match those in its option list, since SaverOptions answers an unknown key with 0 or an
 * empty string.
 */
#include "builtins/savers/SaverCatalog.h"

#include "builtins/savers/BlankScene.h"
#include "builtins/savers/BouncingLinesScene.h"
#include "builtins/savers/SaverOptions.h"
#include "builtins/savers/ScrollingTextScene.h"
#include "builtins/savers/StarFieldScene.h"

namespace savers {

namespace {

constexpr SaverOption kSpeed{"Speed", "&Speed:", false, "5", 1, 10};
constexpr SaverOption kStarOptions[] = {kSpeed, {"Stars", "S&tars:", false, "200", 10, 1000}};
constexpr SaverOption kLineOptions[] = {kSpeed, {"Lines", "&Lines:", false, "20", 1, 100}};
// The zero bounds are not consulted for a text option: Save and the setup dialog branch on the
// text flag first.
constexpr SaverOption kTextOptions[] = {kSpeed, {"Text", "&Text:", true, "Tessaly", 0, 0}};

const SaverKind kSavers[] = {
    {"blank", "Blank Screen", {}, [](const SaverOptions&) -> std::unique_ptr<SaverScene> {
         return std::make_unique<BlankScene>();
     }},
    {"stars", "Star Field", kStarOptions, [](const SaverOptions& o) -> std::unique_ptr<SaverScene> {
         return std::make_unique<StarFieldScene>(o.Number("Stars"), o.Number("Speed"));
     }},
    {"lines", "Bouncing Lines", kLineOptions, [](const SaverOptions& o) -> std::unique_ptr<SaverScene> {
         return std::make_unique<BouncingLinesScene>(o.Number("Lines"), o.Number("Speed"));
     }},
    {"text", "Scrolling Text", kTextOptions, [](const SaverOptions& o) -> std::unique_ptr<SaverScene> {
         return std::make_unique<ScrollingTextScene>(o.Text("Text"), o.Number("Speed"));
     }},
};

} // namespace

std::span<const SaverKind> SaverCatalog::All() { return kSavers; }

// The result points into the static table, so callers may keep it for the whole run.
const SaverKind* SaverCatalog::Find(std::string_view key)
{
    for (const SaverKind& kind : kSavers)
        if (key == kind.key)
            return &kind;
    return nullptr;
}

} // namespace savers
