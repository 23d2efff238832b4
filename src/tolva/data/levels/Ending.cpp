/*
 * Configures the scene that ends the climb: the camera, the player's spin and fall, and the clips
 * and sounds that accompany the ending animation. Clips and sounds are tied to frame numbers of
 * that animation, so retiming the artwork means changing the numbers here too.
 */
#include "kiv/game/SetupTable.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/data/levels/LevelRecords.h"
#include "tolva/game/cameras/EndingTrackingCamera.h"
#include "tolva/game/levelBehaviors/EndingBehavior.h"

namespace tolva::levels {

namespace {

// The frames are those of EndAnimation.svg, counted from 0.

/// She takes her phone out, puts it away again, and is herself once more.
Value frameAnimations() {
    const auto at = [](int frame, const Value& animationID, double frameRate) -> Value {
        return ValueMap{{"frame", frame}, {"animationID", animationID}, {"frameRate", frameRate}};
    };
    // The rate of -1 runs the texting clip backwards, which is how the phone goes away without a
    // clip of its own. The null at frame 940 then ends the override.
    return ValueArray{at(370, "texting", 1), at(875, "texting", -1), at(940, nullptr, 0)};
}

Value frameSounds() {
    constexpr int FIRST_KEY = 658;
    constexpr int LAST_KEY = 728;
    constexpr int FRAMES_PER_KEY = 5;
    const auto at = [](int frame, const std::string& sound) -> Value {
        return ValueMap{{"frame", frame}, {"soundID", soundID(sound)}};
    };

    ValueArray sounds{at(115, "CatPurr"), at(350, "TextMessage")};
    // The last key is included: 658, 663 and so on to 728 makes 15 key sounds.
    for (int frame = FIRST_KEY; frame <= LAST_KEY; frame += FRAMES_PER_KEY)
        sounds.push_back(at(frame, "Key"));
    // Added after the loop so that the list stays in ascending order of frames.
    sounds.push_back(at(757, "TextMessage"));
    sounds.push_back(at(965, "CatMeow"));
    return sounds;
}

} // namespace

kiv::BehaviorSetup ending() {
    const kiv::CameraSetup camera(typeOf<EndingTrackingCamera>(),
                                  ValueMap{{"objectID", PLAYER}, {"offsetSpeed", 50}});
    // The spin of 0.17 * PI is about 30.6 degrees. The camera is itself a setup record, so
    // `setupValue` has to turn it into a value before it can be nested here.
    return {"ending", typeOf<EndingBehavior>(),
            ValueMap{{"playerObjectID", PLAYER},
                     {"playerSpinDelay", 1},
                     {"playerAngularVelocity", PI * 0.17},
                     // Where the layout has the piece "ending".
                     {"playerFallEndX", 4350},
                     {"playerParachuteBehaviorID", "parachute"},
                     {"endingAnimationID", "ending"},
                     {"camera", kiv::setupValue(camera)},
                     {"playerFrameAnimations", frameAnimations()},
                     {"playerFrameSounds", frameSounds()}}};
}

} // namespace tolva::levels
