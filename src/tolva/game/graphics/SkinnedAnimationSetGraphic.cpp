/*
 * Replaces named children of an animation's clip with other pictures once the base class has
 * acquired its renderers, then registers the changed clip for that animation. Animations without
 * an entry in the configuration keep what the base class gave them.
 */
#include "tolva/game/graphics/SkinnedAnimationSetGraphic.h"

#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "platform/display/MovieClip.h"

namespace tolva {
namespace {

void replacePart(MovieClip& clip, const std::string& name, const std::string& resourceID) {
    const auto part = clip.requireChild(name);
    auto replacement = kiv::TextureUtility::requireGraphic(resourceID);
    replacement->setMatrix(part->matrix());
    // One index above the old part, so the replacement keeps its depth among the siblings. The old
    // part stays in the clip, only hidden.
    clip.addChildAt(std::move(replacement), clip.getChildIndex(part) + 1);
    part->setVisible(false);
}

} // namespace

void SkinnedAnimationSetGraphic::configure(const Value& configuration) {
    AnimationSetGraphic::configure(configuration);
    _replacedGraphics = configuration["replacedGraphics"];
}

void SkinnedAnimationSetGraphic::acquireRenderers() {
    AnimationSetGraphic::acquireRenderers();
    for (const auto& [animationID, resourceID] : resources()) {
        const Value& replacements = _replacedGraphics[animationID];
        if (replacements.isNull())
            continue;
        const auto clip = kiv::TextureUtility::requireClip(resourceID);
        for (const auto& [name, replacementID] : replacements.map())
            replacePart(*clip, name, replacementID.text());
        setAnimationGraphic(animationID, *clip);
    }
}

} // namespace tolva
