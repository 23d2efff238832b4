#pragma once

#include "game-harness/GameHarness.h"

#include <random>

namespace tolva {

/// Does at random whatever a player or a desktop can do to the game. The same seed does the same things.
class Monkey {
public:
    Monkey(GameHarness& game, unsigned seed) : _game(game), _random(seed) {}

    /// Acts as often as its mood says, which is anything from rarely to several times a frame.
    void act();
    /// Lifts every key, every finger and the pointer's button.
    void letGo();

private:
    int below(int limit) { return static_cast<int>(_random() % static_cast<unsigned>(limit)); }
    bool oneIn(int count) { return below(count) == 0; }
    template <class Items>
    auto anyOf(const Items& items) {
        return std::data(items)[below(static_cast<int>(std::size(items)))];
    }

    void doSomething();
    /// Mostly on a control, which may be fading; sometimes outside the window.
    Point somewhere();
    void toggleKey(int key);

    void usePlayKey();
    void useMenuKey();
    void useAnyKey();
    void typeSecret();
    void usePointer();
    void useFinger();
    void changeFocus();
    void resize();
    void loseContext();
    void carryHer();

    GameHarness& _game;
    /// Its own, since a draw from the game's would change the game.
    std::mt19937 _random;
    int _actsPerHundredFrames = 20;
    std::set<int> _keys;
    std::map<int, Point> _fingers;
    Point _pointer;
    bool _pointerDown = false;
    bool _focused = true;
};

} // namespace tolva
