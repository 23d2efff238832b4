/*
 * Prepares a movie clip for the ending and keeps it dressed while it plays. Activation steps
 * through a separate copy to record the figure's path, swaps the pet for another picture if one is
 * configured, and leaves the drawn clip stopped. From then on each update takes the figure out
 * again and fills in the balloon's text, and `play` starts the clip.
 */
#include "tolva/game/objectBehaviors/level/EndingAnimationBehavior.h"

#include "kiv/game/graphics/StreamingAnimationGraphic.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/math/MathUtility.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "tolva/game/objectBehaviors/Lookups.h"

namespace tolva {
namespace {

/// Goes by the side of the figure on which the clip's right lies.
int lookDirectionOf(const Matrix& placement) {
    constexpr double NO_SKEW = 0.000001;
    // Without skew or rotation the sign of `a` is enough: 1 gives -1, and a mirrored -1 gives 1.
    if (std::abs(placement.b) <= NO_SKEW && std::abs(placement.c) <= NO_SKEW)
        return -kiv::MathUtility::sign(placement.a);
    // The quotient is the `a` entry of the inverse matrix. With a = -1, b = 0.5, c = 0 and d = 1
    // it is 1 / -1 = -1, so the result is 1.
    return -kiv::MathUtility::sign(placement.d / (placement.a * placement.d - placement.b * placement.c));
}

} // namespace

void EndingAnimationBehavior::play() {
    _animationGraphic->play();
}

int EndingAnimationBehavior::totalFrames() const {
    return _animationGraphic->totalFrames();
}

int EndingAnimationBehavior::currentFrame() const {
    return _animationGraphic->currentFrame();
}

bool EndingAnimationBehavior::completed() const {
    return _animationGraphic->completed();
}

void EndingAnimationBehavior::configure(const Value& configuration) {
    _animationGraphicID = configuration.get<std::string>("animationGraphicID");
    _playerObjectID = configuration.get<std::string>("playerObjectID");
    _petResourceID = configuration.find<std::string>("petResourceID");
    if (_petResourceID)
        _petObjectID = configuration.get<std::string>("petObjectID");
    _petText = configuration.find<std::string>("petText");
    if (_petText) {
        _petTextObjectID = configuration.get<std::string>("petTextObjectID");
        _petTextFieldObjectID = configuration.get<std::string>("petTextFieldObjectID");
    }
}

void EndingAnimationBehavior::activate(const Value& state) {
    GameObjectBehaviorBase::activate(state);
    _animationGraphic = requireGraphic<kiv::StreamingAnimationGraphic>(*gameObject(), _animationGraphicID);

    MovieClip& clip = *_animationGraphic->graphic();
    recordPlayerPositions(clip);
    if (_petResourceID)
        replacePet(clip);
    // Dressed here as well, since the first frame may be drawn before any update.
    dressClip();
    _animationGraphic->stop();
}

void EndingAnimationBehavior::deactivate() {
    _animationGraphic = nullptr;
    GameObjectBehaviorBase::deactivate();
}

void EndingAnimationBehavior::update(double) {
    dressClip();
}

void EndingAnimationBehavior::recordPlayerPositions(const MovieClip& drawnClip) {
    // A fresh clip of the same symbol is stepped through, so the drawn one keeps its frame and
    // children.
    const auto clip = std::make_shared<MovieClip>(*drawnClip.symbol());
    const auto figure = clip->requireChild(_playerObjectID);
    _playerPositions.clear();
    for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
        // Movie clip frames count from 1, so frame 1 lands at index 0, in step with
        // `currentFrame`.
        clip->gotoAndStop(frame);
        _playerPositions.push_back({{figure->x(), figure->y()}, lookDirectionOf(figure->matrix())});
    }
}

void EndingAnimationBehavior::replacePet(MovieClip& clip) const {
    const auto pet = clip.requireChild(_petObjectID);
    const auto picture = kiv::TextureUtility::requireGraphic(*_petResourceID);
    picture->setMatrix(pet->matrix());
    // The picture takes the pet's place in the drawing order, and the pet, pushed one up, is
    // hidden.
    clip.addChildAt(picture, clip.getChildIndex(pet));
    pet->setVisible(false);
}

/// The timeline may put children back as it moves on, so this is done anew for every frame.
void EndingAnimationBehavior::dressClip() const {
    MovieClip& clip = *_animationGraphic->graphic();
    // The figure may be gone already, so a missing one is passed over.
    if (const auto figure = clip.getChildByName(_playerObjectID))
        clip.removeChild(figure);
    if (!_petText)
        return;
    if (const auto balloon = as<DisplayObjectContainer>(clip.getChildByName(_petTextObjectID)))
        balloon->requireChild<TextField>(_petTextFieldObjectID)->setText(*_petText);
}

} // namespace tolva
