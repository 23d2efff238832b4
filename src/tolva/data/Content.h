#pragma once

namespace tolva::Content {

/// Builds the content tables, unless that has been done, and enters the game.
void start();
/// Ends the game. The tables stay for the next one in this process.
void stop();

} // namespace tolva::Content
