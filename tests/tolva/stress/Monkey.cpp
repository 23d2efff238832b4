/*
 * Turns one seeded stream of random numbers into keys, pointer, touches, focus changes and resizes
 * for the game. Each act() works out how many actions the frame gets, and doSomething() picks them
 * by weight. The keys, fingers and pointer button noted as held decide whether the next event is a
 * press or a release, and tell letGo() what to lift. Adding, dropping or reordering a draw changes
 * what a seed does from there on.
 */
#include "tolva/stress/Monkey.h"

#include "kiv/game/levels/Level.h"
#include "kiv/game/levels/LevelSetup.h"
#include "kiv/game/models/ILevelSetupModel.h"
#include "kiv/mvc/ModelManager.h"
#include "tolva/data/Levels.h"

#include <utility>

namespace tolva {
namespace {

constexpr int FINGERS = 4;

void collectControls(DisplayObject& object, std::vector<DisplayObject*>& controls) {
    // A control is taken whole, so whatever lies inside a matching object is not searched.
    if (object.name().ends_with("Button") || object.name().ends_with("CheckBox")) {
        controls.push_back(&object);
    } else if (const auto* container = as<DisplayObjectContainer>(&object)) {
        for (const auto& child : container->children())
            collectControls(*child, controls);
    }
}

} // namespace

void Monkey::act() {
    if (oneIn(120))
        _actsPerHundredFrames = anyOf(std::array{3, 10, 10, 30, 100, 300});
    // The part of the budget below 100 is a chance, each full 100 a certainty: 30 acts in 30
    // frames of 100, while 300 passes at 300, 200 and 100 and acts three times.
    for (int budget = _actsPerHundredFrames; budget > below(100); budget -= 100)
        doSomething();
}

void Monkey::letGo() {
    // The exchange empties the record as the keys are lifted, so a second call sends nothing.
    for (const int key : std::exchange(_keys, {}))
        _game.keyUp(key);
    for (const auto& [finger, position] : std::exchange(_fingers, {}))
        _game.fingerUp(finger, position);
    if (std::exchange(_pointerDown, false))
        _game.pointerUp(_pointer);
}

void Monkey::doSomething() {
    static constexpr struct {
        int perThousand;
        void (Monkey::*action)();
    } actions[] = {
        {407, &Monkey::usePlayKey}, {70, &Monkey::useMenuKey},  {40, &Monkey::useAnyKey},
        {4, &Monkey::typeSecret},   {250, &Monkey::usePointer}, {200, &Monkey::useFinger},
        {16, &Monkey::changeFocus}, {2, &Monkey::resize},       {1, &Monkey::loseContext},
        {10, &Monkey::carryHer},
    };
    // The weights add up to 1000, so each roll finds an action. A roll of 480 leaves 73 after the
    // first weight, 3 after the second and -37 after the third, which is useAnyKey. Raise one
    // weight and another must fall.
    int roll = below(1000);
    for (const auto& [perThousand, action] : actions) {
        roll -= perThousand;
        if (roll < 0)
            return (this->*action)();
    }
}

Point Monkey::somewhere() {
    Stage& stage = _game.stage();
    std::vector<DisplayObject*> controls;
    collectControls(stage, controls);
    if (!controls.empty() && !oneIn(4)) {
        // These two end what is being tried, so they get fewer turns.
        const DisplayObject* control = anyOf(controls);
        if ((control->name() != "quitButton" && control->name() != "confirmNewGameButton") || oneIn(8))
            return control->getBounds(&stage).center();
    }
    // Reaches 20 beyond each edge: for a width of 800, from -20 to 819.
    return {below(stage.stageWidth() + 40) - 20.0, below(stage.stageHeight() + 40) - 20.0};
}

void Monkey::toggleKey(int key) {
    // Out of focus, three keys in four are dropped; the fourth brings the focus back before it is
    // sent.
    if (!_focused && !oneIn(4))
        return;
    _focused = true;
    _game.setActive(true);

    // A held key sometimes repeats instead.
    if (_keys.insert(key).second || oneIn(8)) {
        _game.keyDown(key);
    } else {
        _keys.erase(key);
        _game.keyUp(key);
    }
}

void Monkey::usePlayKey() {
    toggleKey(anyOf(std::array{Key::LEFT, Key::RIGHT, Key::UP, Key::UP, Key::A, Key::D, Key::W}));
}

void Monkey::useMenuKey() {
    toggleKey(anyOf(std::array{Key::ESCAPE, Key::P, Key::DOWN, Key::ENTER, Key::SPACE, Key::F, Key::M}));
}

void Monkey::useAnyKey() {
    toggleKey(oneIn(2) ? anyOf(std::array{Key::CONTROL, Key::SHIFT, Key::ALT, Key::TAB}) : below(256));
}

void Monkey::typeSecret() {
    for (const int key : std::string_view("XKIVSECRETS")) {
        // The key ends up released, so a note that it was held must go too, or the next toggle
        // would lift it again.
        _keys.erase(key);
        _game.keyDown(key);
        _game.keyUp(key);
    }
}

void Monkey::usePointer() {
    if (oneIn(20))
        return _game.stage().input().pointerLeave();
    // With the button up the pointer moves each time; with it down only one time in three, which
    // makes a drag.
    if (!_pointerDown || oneIn(3))
        _game.movePointer(_pointer = somewhere());
    if (oneIn(4))
        return;
    _pointerDown = !_pointerDown;
    _pointerDown ? _game.pointerDown(_pointer) : _game.pointerUp(_pointer);
}

void Monkey::useFinger() {
    const int finger = below(FINGERS);
    if (!_fingers.contains(finger)) {
        _game.fingerDown(finger, _fingers[finger] = somewhere());
    } else if (oneIn(3)) {
        _game.moveFinger(finger, _fingers[finger] = somewhere());
    } else {
        // Taking the finger out of the map also yields its last place, where it is lifted.
        _game.fingerUp(finger, _fingers.extract(finger).mapped());
    }
}

void Monkey::changeFocus() {
    _focused = !_focused;
    _game.setActive(_focused);
    // Whatever is held is released in another window, and the game never hears of it.
    if (!_focused && oneIn(2)) {
        _keys.clear();
        _fingers.clear();
        _pointerDown = false;
    }
}

void Monkey::resize() {
    constexpr std::pair<int, int> SIZES[] = {{1, 1},     {3840, 1},  {1, 2160},   {3840, 2160},
                                             {480, 800}, {800, 480}, {1280, 720}, {1920, 1080}};
    // Half the sizes are extremes and common screens. The 1 added to the others keeps zero out.
    const auto [width, height] = oneIn(2) ? anyOf(SIZES) : std::pair{1 + below(3840), 1 + below(2160)};
    _game.resize(width, height);
}

void Monkey::loseContext() {
    _game.loseContext();
}

/// By itself a monkey never gets far from a checkpoint. It sets her down below the win line: she can only
/// cross it by leaping, and set down still above it she would hang in the weightless air, never reaching
/// the moon.
void Monkey::carryHer() {
    if (!_game.hasLevel() || _game.level().id() != Levels::MAIN || _game.status() != LevelStatus::Active)
        return;
    const auto setup = kiv::ModelManager::getModel<kiv::ILevelSetupModel>()->getLevel(Levels::MAIN);
    // Up to 600 to either side and 299 upwards, as y grows downwards.
    const Point place = _game.playerPosition() + Point{below(1200) - 600.0, -1.0 * below(300)};
    if (setup->bounds.contains(place) && place.y > GameHarness::winLine())
        _game.movePlayerTo(place);
}

} // namespace tolva
