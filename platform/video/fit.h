#pragma once
// Placing a back buffer in a window of another size: scaled to fit, aspect kept, centred.
#include "platform/video/video.h"

namespace plat {

Rect fitRect(int windowWidth, int windowHeight, int bufferWidth, int bufferHeight);
// Maps a window pixel to the back-buffer pixel under it (outside the picture: beyond its edges).
void windowToBuffer(int x, int y, int windowWidth, int windowHeight, int bufferWidth, int bufferHeight,
                    int* outX, int* outY);

}  // namespace plat
