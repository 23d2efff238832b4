/*
 * Finds graphics by ID, reads each SVG file once and keeps its symbol in a table. An ID becomes a
 * path through findFile, and find, get and drawingsOf all reach the file through load, whose table
 * also reveals a file that uses itself. A second table maps class names to the functions that make
 * their display objects, with SimpleButton present from the start.
 */
#include "platform/assets/GraphicAssets.h"

#include "platform/assets/SymbolContent.h"
#include "platform/assets/SymbolReader.h"
#include "platform/display/BitmapData.h"
#include "platform/display/SimpleButton.h"
#include "platform/system/DataFiles.h"

#include <map>
#include <set>

namespace platform {

namespace {

/// The stand-in is filed under the empty name.
std::map<std::string, GraphicAssets::Factory>& factories() {
    static std::map<std::string, GraphicAssets::Factory> byName{
        {"SimpleButton", [](const Symbol& symbol) -> std::shared_ptr<DisplayObject> {
             return std::make_shared<SimpleButton>(symbol);
         }}};
    return byName;
}

/// Null stands for a file that is being read.
std::map<std::filesystem::path, std::shared_ptr<Symbol>>& symbols() {
    // Never destroyed, since display objects in static storage refer to their symbols.
    static auto& byFile = *new std::map<std::filesystem::path, std::shared_ptr<Symbol>>;
    return byFile;
}

/// A bare name stands for a file in the folder of graphics.
std::optional<std::filesystem::path> findFile(std::string_view id, std::string_view extension) {
    // The ID ball becomes graphics.ball, while an ID with a dot is taken as it is.
    return findAsset(id.find('.') == std::string_view::npos ? "graphics." + std::string(id) : std::string(id),
                     extension);
}

/// Each asset once, however often it is used.
void addDrawings(const Symbol& symbol, std::vector<const Drawing*>& drawings, std::set<const Symbol*>& used) {
    const SymbolContent& content = symbol.content();
    if (const auto* drawing = std::get_if<std::unique_ptr<Drawing>>(&content.leaf))
        drawings.push_back(drawing->get());
    else if (const auto* asset = std::get_if<const Symbol*>(&content.leaf);
             asset && used.insert(*asset).second)
        addDrawings(**asset, drawings, used);
    for (const auto& child : content.children)
        addDrawings(*child, drawings, used);
}

} // namespace

std::vector<const Drawing*> GraphicAssets::drawingsOf(std::string_view id) {
    std::vector<const Drawing*> drawings;
    std::set<const Symbol*> used;
    if (const Symbol* symbol = find(id))
        addDrawings(*symbol, drawings, used);
    return drawings;
}

const Symbol* GraphicAssets::find(std::string_view id) {
    const auto file = findFile(id, ".svg");
    return file ? &load(*file) : nullptr;
}

const Symbol& GraphicAssets::get(std::string_view id) {
    const Symbol* symbol = find(id);
    if (!symbol)
        throw Error("Graphic asset not found: " + std::string(id));
    return *symbol;
}

const Symbol& GraphicAssets::load(const std::filesystem::path& file) {
    // The path is normalised so that two spellings of it share one entry. The null entry must be
    // there before the read, because the check below recognises by it a read that has come back to
    // its own file.
    const auto [entry, isNew] = symbols().try_emplace(file.lexically_normal());
    if (!isNew && !entry->second)
        throw Error(file.filename().string() + " contains itself");
    if (isNew) {
        try {
            // Entries added to the map during the read leave this iterator valid.
            entry->second = readSymbol(file);
        } catch (const Error& error) {
            // Without this the null entry would stay, and the next attempt would report that the
            // file contains itself.
            symbols().erase(entry);
            throw Error("Cannot load the graphic " + file.string() + ": " + error.what());
        }
    }
    return *entry->second;
}

std::shared_ptr<BitmapData> GraphicAssets::findBitmap(std::string_view id) {
    const auto file = findFile(id, ".png");
    return file ? BitmapData::loadPng(*file) : nullptr;
}

void GraphicAssets::registerFactory(std::string name, Factory factory) {
    // A name registered again replaces the earlier factory.
    factories()[std::move(name)] = factory;
}

GraphicAssets::Factory GraphicAssets::findFactory(const std::string& name) {
    const auto found = factories().find(factories().contains(name) ? name : "");
    return found == factories().end() ? nullptr : found->second;
}

} // namespace platform
