#pragma once

#include "kiv/game/graphics/gpu/SheetLayout.h"
#include "kiv/game/graphics/gpu/SpriteData.h"

#include <unordered_map>

namespace platform {
class GpuContext;
}

namespace kiv {

class DrawingBatch;

/// The sprite sheets of a draw context at one scale. Planning only measures; a sheet is rasterised when one
/// of its graphics is first asked for, and is counted by reference from then on.
class SpriteSheetLibrary {
public:
    /// Lists of resource IDs. Each list begins a sheet, and continues on further sheets when it must.
    using Groups = std::vector<std::vector<std::string>>;

    SpriteSheetLibrary() = default;
    /// Leaves out an ID that names no graphic, and a graphic that no empty sheet could hold.
    /// The frames of a clip are never split between sheets.
    SpriteSheetLibrary(const Groups& groups, double scale);

    /// The sheet that an ID is planned into: the last one, when it is listed twice.
    std::optional<std::size_t> sheetIndexOf(const std::string& id) const;
    int packedSheetCount() const;

    // Each takes a reference on the sheet of a planned ID, even when it gives none because the ID names the
    // other kind of graphic.
    std::optional<SpriteData> getSpriteData(GpuContext& context, const std::string& id);
    std::optional<AnimationData> getAnimationData(GpuContext& context, const std::string& id);

    // Both do nothing for an ID that is not planned.
    void retainSpriteData(const std::string& id);
    void releaseSpriteData(const std::string& id);

    /// The planned IDs of every packed sheet in use, for packing their pictures again at another scale, where
    /// they may fall into more sheets or fewer.
    std::vector<std::string> packedSheetIDs() const;
    /// Packs the sheet of an ID, unless it is packed already, without taking a reference on it, a part at a
    /// time: each call adds the drawing of more graphics of the sheet to a batch, up to `count` frames in all
    /// but one graphic at least, and says whether the whole sheet has been added. The sheet counts as packed
    /// from the first call; the caller draws the batches before it is drawn from.
    bool packAhead(GpuContext& context, const std::string& id, DrawingBatch& batch, std::size_t count);

    /// Whether the sheet of an ID has all its graphics added, or the ID has none.
    bool isPacked(const std::string& id) const;
    /// Frees the sheet of an ID whatever its references, as when the drawing of its pictures has failed.
    void disposeSheetOf(const std::string& id);
    /// Frees the sheets without references.
    void garbageCollect();
    /// Frees every sheet. The plan stays.
    void disposeSpriteSheets();

private:
    struct Graphic {
        std::string id;
        bool isClip = false;
        std::vector<Rectangle> bounds;
        /// In pixels.
        std::vector<Rectangle> regions;
        /// Filled while the sheet is packed.
        AnimationData data;
    };
    struct Sheet {
        /// Tells which graphics go together, in rows.
        SheetLayout layout;
        /// Of the texture, once all are planned and packed more tightly.
        int width = 0;
        int height = 0;
        std::vector<Graphic> graphics;
        /// Null while the sheet is not packed.
        std::shared_ptr<Texture> texture;
        int referenceCount = 0;
        /// Those whose drawing has been added, while it is packed a part at a time.
        std::size_t addedGraphics = 0;

        /// With every graphic added.
        bool isPacked() const { return texture && addedGraphics == graphics.size(); }
    };
    struct Place {
        std::size_t sheet;
        std::size_t graphic;
    };

    void plan(const std::string& id);
    bool tryToAdd(Graphic& graphic, Sheet& sheet) const;
    /// Places the graphics of a planned sheet anew, on as small a texture as it can.
    void packTightly(Sheet& sheet) const;
    Sheet* findSheet(const std::string& id);
    const Graphic* acquire(GpuContext& context, const std::string& id);
    void createSpriteSheet(GpuContext& context, Sheet& sheet, DrawingBatch& batch) const;
    /// Adds the drawing of more graphics of a sheet, up to `count` frames, making its texture first.
    void addToSpriteSheet(GpuContext& context, Sheet& sheet, DrawingBatch& batch, std::size_t count) const;
    static void disposeSpriteSheet(Sheet& sheet);

    double _scale = 1;
    std::vector<Sheet> _sheets;
    std::unordered_map<std::string, Place> _places;
};

} // namespace kiv
