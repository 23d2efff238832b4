#pragma once

#include "platform/assets/Symbol.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

class BitmapData;
class Drawing;

/// The pictures and clips of `assets/graphics` (see docs/clips.md). An ID is a dotted name whose last word
/// names the file. Each file is read once, when it is first asked for; a malformed one is an error.
class GraphicAssets {
public:
    using Factory = std::shared_ptr<DisplayObject> (*)(const Symbol&);

    GraphicAssets() = delete;

    /// Null when there is no such asset.
    static const Symbol* find(std::string_view id);
    /// A missing asset is an error.
    static const Symbol& get(std::string_view id);
    /// A file anywhere. The assets that it uses lie beside it.
    static const Symbol& load(const std::filesystem::path& file);
    /// Reads an asset and lists its drawings, those of the assets that it uses too, which last as long as the
    /// process. Measured ahead of need, they make the asset's first instances quick to measure. Empty when
    /// there is no such asset.
    static std::vector<const Drawing*> drawingsOf(std::string_view id);
    /// A new copy of the pixels of a PNG asset; null when there is no such asset.
    static std::shared_ptr<BitmapData> findBitmap(std::string_view id);

    /// Lets artwork say `data-class="name"`. `T` is constructed from the `const Symbol&` of that group.
    template <class T>
    static void registerClass(std::string name) {
        registerFactory(std::move(name), [](const Symbol& symbol) -> std::shared_ptr<DisplayObject> {
            return std::make_shared<T>(symbol);
        });
    }
    /// Makes every class that is not registered, which is otherwise an error: for tools that show artwork.
    static void registerStandIn(Factory factory) { registerFactory("", factory); }

private:
    friend class Symbol;

    static void registerFactory(std::string name, Factory factory);
    static Factory findFactory(const std::string& name);
};

} // namespace platform
