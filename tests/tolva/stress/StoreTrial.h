#pragma once

#include <string_view>

namespace tolva {

// In both trials the bytes stand in both stores, since neither minds the other's keys.

struct LoadOutcome {
    bool foundGames = false;
    bool keptAside = false;
};

/// Reads, changes and saves the settings, games and progress, fast enough for a fuzzer. It is an error when
/// games or settings are dropped without the file being kept, or when what is saved cannot be loaded.
LoadOutcome loadAndSave(std::string_view bytes);

/// Starts the whole game, in which she dies and starts again. It is an error when she cannot.
void startAndDie(std::string_view bytes);

/// A profile as the game writes it, with the progress flags beside it.
inline constexpr std::string_view SOUND_STORE =
    R"({"settings":[{"volume":0.5,"muted":false},{"volume":0.25,"muted":false}],)"
    R"("games":[{"id":"1","lastSaved":1600000000000,"created":1500000000000,"playCount":0,"type":"flood",)"
    R"("lastCheckPointID":"checkPoint2","objectStates":{"checkPoint2":{"behaviors":{"checkPoint":)"
    R"({"section":"SPRING","crossed":true}}}},"elapsedTime":12.5,"deaths":3,"currentCheckPointDeaths":1}],)"
    R"("normalModeCompleted":true,"floodModeCompleted":false,"bobbersCollected":true})";

} // namespace tolva
