#pragma once
// Animation strips: frames of one size stacked from top to bottom, saved under "anim/".
#include <functional>
#include <string>

#include "tools/artgen/content.h"

// A strip of `frames` frames of w x h; draw paints frame f with its top row at y = top.
Canvas drawStrip(int w, int h, int frames, const std::function<void(Canvas&, int f, float top)>& draw);
// "anim/<name>.tga": 32-bit, top to bottom, its own alpha.
void saveAnimationPicture(ArtWriter& out, const Canvas& picture, const std::string& name);

// The names of the twelve resources, in resource order.
extern const char* const kResourceTokenNames[12];
// Resource r's token, size x size: a disc in the resource's colour with its emblem.
Canvas drawResourceToken(int r, int size);
