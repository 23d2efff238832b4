/*
 * Steers a timeline by frame number or label, and treats a clip without a timeline as one frame
 * long. Each jump ends in `show`, which keeps the number in range.
 */
#include "platform/display/MovieClip.h"

#include "platform/assets/SymbolContent.h"
#include "platform/display/Timeline.h"

#include <utility>

namespace platform {

int MovieClip::currentFrame() const {
    return timeline() ? timeline()->currentFrame() : 1;
}

int MovieClip::totalFrames() const {
    return timeline() ? timeline()->content().frames.value_or(1) : 1;
}

void MovieClip::gotoAndStop(int frame) {
    stop();
    show(frame);
}

void MovieClip::gotoAndStop(std::string_view label) {
    // The label is looked up first, so an unknown one throws before the clip is stopped.
    gotoAndStop(frameOf(label));
}

void MovieClip::gotoAndPlay(int frame) {
    play();
    show(frame);
}

void MovieClip::gotoAndPlay(std::string_view label) {
    gotoAndPlay(frameOf(label));
}

std::vector<std::shared_ptr<const DisplayObject>> MovieClip::arrivingOn(int frame) const {
    return timeline() ? timeline()->arrivingOn(frame) : std::vector<std::shared_ptr<const DisplayObject>>();
}

void MovieClip::advanceTimelines() {
    // The exchange comes first, so the first call only marks the clip as shown, even a stopped
    // one. Later, frame 3 of 3 gives 3 % 3 + 1 = 1.
    if (std::exchange(_shown, true) && _playing)
        show(currentFrame() % totalFrames() + 1);
    Sprite::advanceTimelines();
}

void MovieClip::show(int frame) {
    if (timeline())
        timeline()->show(std::clamp(frame, 1, totalFrames()));
}

int MovieClip::frameOf(std::string_view label) const {
    if (timeline()) {
        const FrameLabels& labels = timeline()->content().labels;
        if (const auto found = labels.find(label); found != labels.end())
            return found->second;
    }
    throw Error("Frame label not found: " + std::string(label));
}

} // namespace platform
