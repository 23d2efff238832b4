/*
 * Ties two platforms together with a pulley joint and draws the rope between them. Each side looks
 * up its own peg and the other platform, and listens to the scene graph while something is
 * lacking; the joint is made once both sides are complete. Each frame, a platform that is far from
 * its starting height is pushed back, the time that the player has stood on it is counted toward a
 * creak, and the rope is redrawn. Contacts reach the creak only through the frame counter and the
 * duration that onContact resets.
 */
#include "tolva/game/objectBehaviors/platforms/PulleyPlatformBehavior.h"

#include "kiv/game/events/SceneGraphObjectEvent.h"
#include "kiv/game/graphics/PolygonGraphic.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/game/physics/joints/IPulleyJoint.h"
#include "kiv/math/Geometry.h"
#include "kiv/media/SoundManager.h"
#include "kiv/resources/ResourceManager.h"
#include "tolva/game/objectBehaviors/Lookups.h"

namespace tolva {

namespace {

/// Her feet may lose the platform for so many frames without her stay ending.
constexpr int CONTACT_GRACE_FRAMES = 1;

} // namespace

void PulleyPlatformBehavior::configure(const Value& configuration) {
    _localAnchorOffset = configuration.get<Point>("localAnchorOffset");
    _axleAnchorOffsetLeft = configuration.get<Point>("axleAnchorOffsetLeft");
    _axleAnchorOffsetRight = configuration.get<Point>("axleAnchorOffsetRight");
    _lineGraphicID = configuration.get<std::string>("lineGraphic");
    _lineCornerMargin = configuration.get<int>("lineCornerMargin");
    _minRecenterDistance = configuration.get<int>("minRecenterDistance");
    _recenterAcceleration = configuration.get<int>("recenterAcceleration");
    _sound = kiv::ResourceManager::getSound(configuration.get<std::string>("sound"));
    _soundMinPlayerContactDuration = configuration.get<double>("soundMinPlayerContactDuration");
    _playerContactGroup = configuration.get<unsigned>("playerContactGroup");
}

void PulleyPlatformBehavior::activate(const Value& state) {
    BodyBehaviorBase::activate(state);
    // Recentering aims at this height, so it is taken before the joint can move the platform.
    _centerY = gameObject()->y();
    // The graphic has to be in place before restoreState, because the listener registered there
    // shows it.
    _lineGraphic = requireGraphic<kiv::PolygonGraphic>(*gameObject(), _lineGraphicID);
    _lineGraphic->setVisible(false);
    _lineGraphic->addEventListener(Event::RESIZE, this, &PulleyPlatformBehavior::drawRope);
    restoreState(state);

    _playerContactDuration = 0;
    _framesSincePlayerContact.reset();
    listenForContacts();
}

void PulleyPlatformBehavior::deactivate() {
    untie();
    // There may be no graphic, for example when this is called a second time.
    if (_lineGraphic)
        _lineGraphic->removeEventListeners(this);
    _lineGraphic.reset();
    BodyBehaviorBase::deactivate();
}

Value PulleyPlatformBehavior::getState() const {
    return ValueMap{{"axleID", _axleID}, {"otherPlatformID", _otherPlatformID}};
}

void PulleyPlatformBehavior::restoreState(const Value& state) {
    // Must come before the lookups: untie also drops both object references and the scene graph
    // listener, so a repeated restore starts afresh.
    untie();
    _axleID = state.find<std::string>("axleID");
    _otherPlatformID = state.find<std::string>("otherPlatformID");
    _axle = sceneGraph()->getObject(_axleID);
    _otherPlatform = sceneGraph()->getObject(_otherPlatformID);

    if (allObjectsLoaded())
        initPulleyJoint();
    else
        sceneGraph()->addEventListener(kiv::SceneGraphObjectEvent::OBJECT_ADDED, this,
                                       &PulleyPlatformBehavior::onSceneGraphObjectAdded);
}

void PulleyPlatformBehavior::onSceneGraphObjectAdded(const kiv::SceneGraphObjectEvent& event) {
    kiv::GameObject* object = event.gameObject();
    if (!object || !object->id())
        return;

    // Only this side's peg and the other platform matter here. The other side's peg is looked up
    // by the other side.
    if (object->id() == _axleID)
        _axle = object;
    else if (object->id() == _otherPlatformID)
        _otherPlatform = object;
    else
        return;
    if (!_axle || !_otherPlatform)
        return;

    // If the other side still lacks its peg, it ties the rope when that arrives.
    sceneGraph()->removeEventListeners(this);
    if (allObjectsLoaded()) {
        _lineGraphic->setVisible(true);
        initPulleyJoint();
    }
}

bool PulleyPlatformBehavior::allObjectsLoaded() const {
    const auto other = otherSide();
    // Finding the other platform is not enough: its behaviour must be there and have found its own
    // peg, as the joint needs both pegs.
    return _axle && other && other->axle();
}

std::shared_ptr<PulleyPlatformBehavior> PulleyPlatformBehavior::otherSide() const {
    const auto platform = _otherPlatform.lock();
    return platform ? platform->getBehaviorByType<PulleyPlatformBehavior>() : nullptr;
}

// Check allObjectsLoaded first: the other side and both pegs are used here without a null check.
void PulleyPlatformBehavior::initPulleyJoint() {
    const auto other = otherSide();
    const Point position = gameObject()->position();
    const Point otherPosition = other->gameObject()->position();
    // The platform with the greater x is the right one. At x 300, with the other at 100, this side
    // uses the right-hand offset on its own peg and the left-hand one on the other; equal x counts
    // as left.
    const bool isRight = otherPosition.x < position.x;
    const Point top = axle()->position() + (isRight ? _axleAnchorOffsetRight : _axleAnchorOffsetLeft);
    const Point otherTop =
        other->axle()->position() + (isRight ? _axleAnchorOffsetLeft : _axleAnchorOffsetRight);
    // Both lengths are measured from where the platforms stand now, so tying the rope does not ask
    // them to move.
    const double length = (position + _localAnchorOffset - top).length();
    const double otherLength = (otherPosition + _localAnchorOffset - otherTop).length();

    _pulleyJoint = physics().createJoint<kiv::IPulleyJoint>();
    _pulleyJoint->setBody1(body());
    _pulleyJoint->setAnchor1(_localAnchorOffset);
    _pulleyJoint->setGroundAnchor1(top);
    _pulleyJoint->setLength1(length);
    _pulleyJoint->setBody2(other->body());
    _pulleyJoint->setAnchor2(_localAnchorOffset);
    _pulleyJoint->setGroundAnchor2(otherTop);
    _pulleyJoint->setLength2(otherLength);
    _pulleyJoint->setMaxLength1(length * otherLength);
    _pulleyJoint->setMaxLength2(length * otherLength);
    // At a ratio of 1, one side gains exactly the length that the other gives up.
    _pulleyJoint->setRatio(1);
    physics().addJoint(*_pulleyJoint);
}

void PulleyPlatformBehavior::untie() {
    sceneGraph()->removeEventListeners(this);
    // Only the side that made the joint holds it, so the other has nothing to remove.
    if (_pulleyJoint)
        physics().removeJoint(*_pulleyJoint);
    _pulleyJoint.reset();
    _axle.reset();
    _otherPlatform.reset();
}

void PulleyPlatformBehavior::update(double frameTime) {
    recenter(frameTime);
    updateCreak(frameTime);
    drawRope();
}

void PulleyPlatformBehavior::recenter(double frameTime) {
    const double distance = _centerY - body()->position().y;
    // Within this distance nothing is done, which keeps a resting platform from being pushed to
    // and fro around its centre.
    if (std::abs(distance) <= _minRecenterDistance)
        return;

    const double push = (distance < 0 ? -1 : 1) * _recenterAcceleration * frameTime;
    const double speed = body()->velocity().y;
    // Pushing stops once the platform moves the right way at least as fast as one frame's push.
    // With the centre at 200, the body at 230, an acceleration of 100 and a frame of 0.02 s, the
    // push is -2: a speed of -5 is left alone, while -1 or +4 is pushed.
    const bool isOnItsWayBack = speed * push > 0 && std::abs(speed) >= std::abs(push);
    if (!isOnItsWayBack)
        body()->accelerate(0, push);
}

void PulleyPlatformBehavior::onContact(const kiv::Contact& contact) {
    if (!isWithGroup(contact, _playerContactGroup))
        return;

    // Each contact with the player sets the count back to zero, and updateCreak raises it once a
    // frame.
    _framesSincePlayerContact = 0;
    if (contact.isNew)
        _playerContactDuration = 0;
}

void PulleyPlatformBehavior::updateCreak(double frameTime) {
    // After the last contact the count is 0, then 1, and both frames still add to her time; at 2
    // it is dropped.
    if (!_framesSincePlayerContact || *_framesSincePlayerContact > CONTACT_GRACE_FRAMES) {
        _framesSincePlayerContact.reset();
        return;
    }

    const bool hasCreaked = _playerContactDuration >= _soundMinPlayerContactDuration;
    _playerContactDuration += frameTime;
    ++*_framesSincePlayerContact;
    // Sounds only in the frame that crosses the limit. With a limit of 0.5 s and frames of 0.2 s,
    // that is the third, at 0.6; from then on `hasCreaked` holds.
    if (!hasCreaked && _playerContactDuration >= _soundMinPlayerContactDuration)
        kiv::SoundManager::playSoundEffect(_sound);
}

void PulleyPlatformBehavior::drawRope() {
    if (!_lineGraphic->visible())
        return;

    // Clearing before the check makes the old rope disappear when the other platform or the joint
    // is gone.
    _lineGraphic->clear();
    const auto other = _otherPlatform.lock();
    if (!other || !_pulleyJoint)
        return;

    // The graphic turns and moves with this platform, so world points are converted to its local
    // space before they are added.
    const Matrix& transform = gameObject()->transform();
    const auto drawLine = [&](Point from, Point to) {
        const std::array points{kiv::Geometry::untransformPoint(from, transform),
                                kiv::Geometry::untransformPoint(to, transform)};
        _lineGraphic->addPolygon(points, false);
    };

    // The corners are left open: the pegs hide them.
    const double margin = _lineCornerMargin;
    // Points from this peg toward the other one. With pegs at x 300 and 100 and a margin of 8, the
    // upper line runs from 292 to 108.
    const double inward = other->x() < gameObject()->x() ? -margin : margin;
    const double thickness = _lineGraphic->lineThickness();
    const Point top = _pulleyJoint->groundAnchor1();
    const Point otherTop = _pulleyJoint->groundAnchor2();
    drawLine(transform.transformPoint(_pulleyJoint->anchor1()), top + Point{0, margin});
    drawLine(top + Point{inward, thickness}, otherTop + Point{-inward, thickness});
    drawLine(otherTop + Point{0, margin}, other->transform().transformPoint(_pulleyJoint->anchor2()));
}

} // namespace tolva
