#pragma once
// The program's wiring of the game: the application callbacks' flow hooks, the screens that
// exist, the level screen and the hints. The entry point and the level runner install it once.
void InstallGameFlow();
