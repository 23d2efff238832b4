/*
 * Builds the objects of a symbol under an owner once, then updates them from frame to frame.
 * Building also records a track for each child with movements, fades or presence, including those
 * inside nested groups, in one flat list. A frame change walks that list alone, so objects without
 * a track keep whatever code has done to them.
 */
#include "platform/display/Timeline.h"

#include "platform/assets/SymbolContent.h"
#include "platform/display/Sprite.h"

#include <utility>

namespace platform {

Timeline::Timeline(DisplayObjectContainer& owner, const Symbol& symbol)
    : _owner(owner), _content(symbol.content()) {
    build(_content, nullptr);
}

// Indices restart at 0 for each group, so they rank only siblings under one parent. A child with
// presence uses up an index too, though it is not added yet.
void Timeline::build(const SymbolContent& content, const std::shared_ptr<DisplayObjectContainer>& parent) {
    (parent ? *parent : _owner).reserveChildren(content.children.size());
    int index = 0;
    for (const auto& symbol : content.children) {
        const SymbolContent& child = symbol->content();
        std::shared_ptr<DisplayObject> object;
        // Such a child becomes a plain group whose own children join this timeline's tracks; other
        // symbols create their object themselves.
        if (child.followsOuterTimeline()) {
            const auto group = std::make_shared<Sprite>();
            build(child, group);
            object = group;
            object->_symbol = symbol.get();
        } else {
            object = symbol->create();
        }
        object->setName(child.name);
        object->setMatrix(object->matrix().then(child.matrix));
        object->setAlpha(child.opacity);
        object->_authoredIndex = index++;
        object->_movedByTimeline = !child.movements.empty();

        if (child.presence.empty())
            (parent ? *parent : _owner).addChild(object);
        if (!child.presence.empty() || !child.movements.empty() || !child.fades.empty())
            _tracks.push_back({&child, object, parent});
    }
}

void Timeline::show(int frame) {
    if (std::exchange(_frame, frame) == frame)
        return;
    const auto owner = _owner.keepAlive();
    for (Track& track : _tracks) {
        if (!track.content->movements.empty())
            track.object->setMatrix(track.content->matrixOn(_frame));
        if (!track.content->fades.empty())
            track.object->setAlpha(track.content->opacityOn(_frame));
        if (!track.content->presence.empty())
            updatePresence(track);
    }
}

std::vector<std::shared_ptr<const DisplayObject>> Timeline::arrivingOn(int frame) const {
    std::vector<std::shared_ptr<const DisplayObject>> arriving;
    for (const Track& track : _tracks) {
        if (!track.present && !track.content->presence.empty() && track.content->isPresentOn(frame))
            arriving.push_back(track.object);
    }
    return arriving;
}

void Timeline::updatePresence(Track& track) {
    const bool present = track.content->isPresentOn(_frame);
    // Only a change of presence acts, so an object that code removed is not put back while it
    // stays present.
    if (std::exchange(track.present, present) == present)
        return;

    DisplayObjectContainer& parent = track.parent ? *track.parent : _owner;
    if (present) {
        const auto& siblings = parent.children();
        // With authored indices 0 and 3 in place, an arriving 2 goes to position 1; with no higher
        // index the object goes last.
        const auto next = std::ranges::find_if(siblings, [&](const auto& sibling) {
            return sibling->_authoredIndex > track.object->_authoredIndex;
        });
        parent.addChildAt(track.object, static_cast<int>(next - siblings.begin()));
    } else if (track.object->parent() == &parent) {
        parent.removeChild(track.object);
    }
}

} // namespace platform
