#pragma once
// Sprite list files: ini files whose sections preload sprites and fonts.
void grLoadSpriteList(const char* iniFile);
void grReleaseSpriteList(const char* iniFile);
