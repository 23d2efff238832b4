/*
 * Decides in advance which graphics share a sheet, then draws and frees whole sheets on demand.
 * The constructor measures the graphics, assigns them to sheets by rows and then packs each sheet
 * more tightly, while `_places` leads from an ID to its sheet and its position there. `acquire`
 * draws whatever a sheet still lacks and counts a reference, whereas `packAhead` adds the drawing
 * in parts to a batch that the caller runs. Both end in `addToSpriteSheet`, and all freeing ends
 * in `disposeSpriteSheet`, which keeps the plan so that a sheet can be drawn again.
 */
#include "kiv/game/graphics/gpu/SpriteSheetLibrary.h"

#include "kiv/game/graphics/gpu/ParallelDrawing.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "kiv/resources/ResourceManager.h"
#include "platform/display/MovieClip.h"
#include "platform/gpu/Texture.h"

#include <limits>
#include <utility>

namespace kiv {

SpriteSheetLibrary::SpriteSheetLibrary(const Groups& groups, double scale) : _scale(scale) {
    for (const auto& group : groups) {
        // `plan` adds to the last sheet, so there must be one before the first ID.
        _sheets.emplace_back();
        for (const std::string& id : group)
            plan(id);
    }
    // This waits until all graphics are assigned, because tight packing needs every size of a
    // sheet at once.
    std::ranges::for_each(_sheets, [this](Sheet& sheet) { packTightly(sheet); });
}

void SpriteSheetLibrary::plan(const std::string& id) {
    const auto instance = ResourceManager::getGraphic(id);
    if (!instance)
        return;

    Graphic graphic{id, as<MovieClip>(instance) != nullptr, TextureUtility::measureFrames(*instance)};
    // Only the last sheet is tried, then an empty one. Room left on earlier sheets is not used
    // again.
    if (!tryToAdd(graphic, _sheets.back())) {
        Sheet next;
        if (!tryToAdd(graphic, next))
            return;
        _sheets.push_back(std::move(next));
    }
    // Indices stay valid while the vectors grow, where pointers would not.
    _places[id] = {_sheets.size() - 1, _sheets.back().graphics.size() - 1};
}

bool SpriteSheetLibrary::tryToAdd(Graphic& graphic, Sheet& sheet) const {
    // The items are placed on a copy, so a graphic that does not fit leaves the sheet as it was.
    // Its regions are cleared first because an earlier try may have filled them.
    SheetLayout layout = sheet.layout;
    graphic.regions.clear();
    for (const Rectangle& bounds : graphic.bounds)
        graphic.regions.push_back(layout.add(bounds.size() * _scale));
    if (!layout.fits())
        return false;

    sheet.layout = layout;
    sheet.graphics.push_back(graphic);
    return true;
}

void SpriteSheetLibrary::packTightly(Sheet& sheet) const {
    std::vector<Point> sizes;
    for (const Graphic& graphic : sheet.graphics)
        for (const Rectangle& bounds : graphic.bounds)
            sizes.push_back(bounds.size() * _scale);
    // The regions come back in the order of the sizes, so the same nested loops hand them out
    // again. With graphics of one and three frames, the third region belongs to the second frame
    // of the second graphic.
    const SheetPlan plan = planSheet(sizes);
    auto region = plan.regions.begin();
    for (Graphic& graphic : sheet.graphics)
        for (Rectangle& place : graphic.regions)
            place = *region++;
    sheet.width = plan.width;
    sheet.height = plan.height;
}

std::optional<std::size_t> SpriteSheetLibrary::sheetIndexOf(const std::string& id) const {
    const auto place = _places.find(id);
    return place == _places.end() ? std::nullopt : std::optional(place->second.sheet);
}

int SpriteSheetLibrary::packedSheetCount() const {
    // A sheet counts as soon as it has a texture, even if it was packed ahead only in part.
    return static_cast<int>(
        std::ranges::count_if(_sheets, [](const Sheet& sheet) { return !!sheet.texture; }));
}

std::optional<SpriteData> SpriteSheetLibrary::getSpriteData(GpuContext& context, const std::string& id) {
    const Graphic* graphic = acquire(context, id);
    if (!graphic || graphic->isClip)
        return std::nullopt;
    const SpriteFrame& frame = graphic->data.frames.front();
    return SpriteData{graphic->data.texture, frame.bounds, frame.textureBounds};
}

std::optional<AnimationData> SpriteSheetLibrary::getAnimationData(GpuContext& context,
                                                                  const std::string& id) {
    const Graphic* graphic = acquire(context, id);
    if (!graphic || !graphic->isClip)
        return std::nullopt;
    return graphic->data;
}

auto SpriteSheetLibrary::acquire(GpuContext& context, const std::string& id) -> const Graphic* {
    Sheet* sheet = findSheet(id);
    if (!sheet)
        return nullptr;
    // Also one that was packed ahead only in part.
    if (!sheet->isPacked()) {
        DrawingBatch batch;
        createSpriteSheet(context, *sheet, batch);
        try {
            batch.run();
        } catch (...) {
            // The graphics were marked as added before the batch ran. Unless the sheet is freed,
            // it would pass for packed and its unfinished pictures would be handed out.
            disposeSpriteSheet(*sheet);
            throw;
        }
    }
    // Counted only after the drawing has succeeded, so a failed call leaves no reference to
    // release.
    ++sheet->referenceCount;
    return &sheet->graphics[_places.at(id).graphic];
}

std::vector<std::string> SpriteSheetLibrary::packedSheetIDs() const {
    std::vector<std::string> ids;
    for (const Sheet& sheet : _sheets) {
        // A sheet that was packed ahead but has no reference yet is left out.
        if (sheet.texture && sheet.referenceCount > 0) {
            for (const Graphic& graphic : sheet.graphics)
                ids.push_back(graphic.id);
        }
    }
    return ids;
}

void SpriteSheetLibrary::retainSpriteData(const std::string& id) {
    if (Sheet* sheet = findSheet(id))
        ++sheet->referenceCount;
}

void SpriteSheetLibrary::releaseSpriteData(const std::string& id) {
    Sheet* sheet = findSheet(id);
    // Nothing is freed here: the sheet stays drawn until `garbageCollect`, so asking for it again
    // before then costs no drawing. The count stops at zero because a forced disposal may have
    // reset it already.
    if (sheet && sheet->referenceCount > 0)
        --sheet->referenceCount;
}

auto SpriteSheetLibrary::findSheet(const std::string& id) -> Sheet* {
    const auto index = sheetIndexOf(id);
    return index ? &_sheets[*index] : nullptr;
}

bool SpriteSheetLibrary::packAhead(GpuContext& context, const std::string& id, DrawingBatch& batch,
                                   std::size_t count) {
    Sheet* sheet = findSheet(id);
    // An unplanned ID also gives true, so a caller that repeats until the sheet is done comes to
    // an end.
    if (!sheet || sheet->isPacked())
        return true;
    addToSpriteSheet(context, *sheet, batch, count);
    return sheet->isPacked();
}

void SpriteSheetLibrary::createSpriteSheet(GpuContext& context, Sheet& sheet, DrawingBatch& batch) const {
    addToSpriteSheet(context, sheet, batch, std::numeric_limits<std::size_t>::max());
}

void SpriteSheetLibrary::addToSpriteSheet(GpuContext& context, Sheet& sheet, DrawingBatch& batch,
                                          std::size_t count) const {
    if (!sheet.texture) {
        sheet.texture = TextureUtility::createTexture(context, sheet.width, sheet.height);
        sheet.addedGraphics = 0;
    }
    const std::size_t first = sheet.addedGraphics;
    // Graphics up to `count` frames in all, and one at least.
    std::size_t end = first;
    // With a `count` of 8 and graphics of 5, 2 and 4 frames, the first two are taken, since 11
    // would be too many, and the third waits for the next call. A clip of 20 frames is still taken
    // whole when it comes first, or packing would never move on.
    for (std::size_t frames = 0;
         end < sheet.graphics.size() && (end == first || frames + sheet.graphics[end].bounds.size() <= count);
         ++end)
        frames += sheet.graphics[end].bounds.size();
    std::vector<TextureUtility::SheetEntry> entries;
    for (std::size_t graphic = first; graphic < end; ++graphic)
        entries.push_back(
            {sheet.graphics[graphic].id, sheet.graphics[graphic].bounds, sheet.graphics[graphic].regions});
    // The frames' places are known at once, but the pictures are not there until the batch has
    // run.
    std::vector<AnimationData> drawn =
        TextureUtility::rasterizeSheet(context, sheet.texture, entries, _scale, batch);
    for (std::size_t graphic = first; graphic < end; ++graphic)
        sheet.graphics[graphic].data = std::move(drawn[graphic - first]);
    // Set last, so that a throw above leaves these graphics to be added again.
    sheet.addedGraphics = end;
}

bool SpriteSheetLibrary::isPacked(const std::string& id) const {
    const auto index = sheetIndexOf(id);
    return !index || _sheets[*index].isPacked();
}

void SpriteSheetLibrary::disposeSheetOf(const std::string& id) {
    if (Sheet* sheet = findSheet(id))
        disposeSpriteSheet(*sheet);
}

void SpriteSheetLibrary::garbageCollect() {
    // This also takes sheets that were packed ahead and not yet asked for, so they need a
    // reference before the next collection if they are to last.
    for (Sheet& sheet : _sheets)
        if (sheet.referenceCount == 0)
            disposeSpriteSheet(sheet);
}

void SpriteSheetLibrary::disposeSpriteSheets() {
    std::ranges::for_each(_sheets, disposeSpriteSheet);
}

void SpriteSheetLibrary::disposeSpriteSheet(Sheet& sheet) {
    // The texture is disposed of even if copies of the pointer are still held, so whoever draws
    // from a sheet must keep a reference on it. Taking the pointer out first makes a second call
    // harmless.
    if (const auto texture = std::exchange(sheet.texture, nullptr))
        texture->dispose();
    // The data holds the texture too. Bounds and regions stay for the next packing.
    for (Graphic& graphic : sheet.graphics)
        graphic.data = {};
    sheet.referenceCount = 0;
    sheet.addedGraphics = 0;
}

} // namespace kiv
