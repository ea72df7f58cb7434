#pragma once
// The achievements manager made in start-up stage 2 and deleted at shutdown; its medal levels
// set at each level load and raised by the model's counted events; the book's pages.
namespace Game {

// Fills the start-up, level and book hooks of the achievements (at start-up).
void InstallAchievementHooks();

}  // namespace Game
