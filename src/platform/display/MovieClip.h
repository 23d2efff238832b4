#pragma once

#include "platform/display/Sprite.h"

namespace platform {

/// A sprite whose artwork has frames, counted from 1. It starts out playing, and a playing clip that is on
/// the stage moves on, and loops, just before each `ENTER_FRAME` but the first one that it sees.
class MovieClip : public Sprite {
public:
    MovieClip() = default;
    explicit MovieClip(const Symbol& symbol) : Sprite(symbol) {}

    int currentFrame() const;
    int totalFrames() const;
    bool isPlaying() const { return _playing; }

    void play() { _playing = true; }
    void stop() { _playing = false; }
    /// A number beyond either end gives that end; an unknown label is an error.
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    /// Moves on and stops; it stays on the last frame.
    void nextFrame() { gotoAndStop(currentFrame() + 1); }
    /// The children that come and go which a frame shows and which are not shown now, placed as they will be.
    std::vector<std::shared_ptr<const DisplayObject>> arrivingOn(int frame) const;

protected:
    void advanceTimelines() override;

private:
    void show(int frame);
    int frameOf(std::string_view label) const;

    bool _playing = true;
    bool _shown = false;
};

} // namespace platform
