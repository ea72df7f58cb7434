/*
 * Both functions do nothing and never read the group name.
 */
#include "game/core/level/level_anim.h"

void LoadAnimationGroup(const char*) {}
void ReleaseAnimationGroup(const char*) {}
