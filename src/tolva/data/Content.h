#pragma once

namespace tolva::Content {

/// Builds the content tables, unless that has been done, and enters the game.
void start();
/// Ends the game. The tables stay for the next one in this process.
void stop();
/// Readies the stores for a last write where the game ends without `stop`, tearing nothing down.
void save();

} // namespace tolva::Content
