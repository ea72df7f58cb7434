#pragma once
// The animation groups a level loads and releases (the workers' skin).
void LoadAnimationGroup(const char* group);
void ReleaseAnimationGroup(const char* group);
