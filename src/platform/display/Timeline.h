#pragma once

#include <memory>
#include <vector>

namespace platform {

class DisplayObject;
class DisplayObjectContainer;
class Symbol;
struct SymbolContent;

/// Makes the objects of a piece of artwork, and puts them as they are on any frame. It touches only what
/// the artwork changes, so code may move, hide or remove the rest.
class Timeline {
public:
    Timeline(DisplayObjectContainer& owner, const Symbol& symbol);

    const SymbolContent& content() const { return _content; }
    int currentFrame() const { return _frame; }
    void show(int frame);
    /// The objects that come and go which a frame shows and which are not shown now, as they will be placed.
    std::vector<std::shared_ptr<const DisplayObject>> arrivingOn(int frame) const;

private:
    /// An object that moves, fades, or comes and goes.
    struct Track {
        const SymbolContent* content;
        std::shared_ptr<DisplayObject> object;
        /// Null for the owner itself.
        std::shared_ptr<DisplayObjectContainer> parent;
        bool present = false;
    };

    void build(const SymbolContent& content, const std::shared_ptr<DisplayObjectContainer>& parent);
    void updatePresence(Track& track);

    DisplayObjectContainer& _owner;
    const SymbolContent& _content;
    std::vector<Track> _tracks;
    int _frame = 0;
};

} // namespace platform
