#pragma once
// The program's wiring of the game: the application callbacks' flow hooks, the screens that
// exist, the level screen and the hints. The entry point and the level runner install it once.
void InstallGameFlow();
// The level hooks the game's parts fill at start-up (GameInit): the controllers, the icons, the
// tasks and the effects. The interface fills its own when its root is made.
void InstallPartHooks();
