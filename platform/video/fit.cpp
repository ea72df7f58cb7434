/*
 * Fits the picture into the window, and maps points back through the same rectangle so that both
 * agree.
 */
#include "platform/video/fit.h"

#include <cmath>

namespace plat {

Rect fitRect(int windowWidth, int windowHeight, int bufferWidth, int bufferHeight) {
  Rect r;
  if (windowWidth <= 0 || windowHeight <= 0 || bufferWidth <= 0 || bufferHeight <= 0) return r;
  // Compare windowWidth / windowHeight with bufferWidth / bufferHeight without rounding.
  long long wide = static_cast<long long>(windowWidth) * bufferHeight;
  long long tall = static_cast<long long>(windowHeight) * bufferWidth;
  // A 640x480 buffer in a 1920x1080 window: 921600 >= 691200, so the height is 1080, the width
  // 1440 and x 240.
  if (wide >= tall) {
    r.height = windowHeight;
    r.width = static_cast<int>(tall / bufferHeight);
  } else {
    r.width = windowWidth;
    r.height = static_cast<int>(wide / bufferWidth);
  }
  r.x = (windowWidth - r.width) / 2;
  r.y = (windowHeight - r.height) / 2;
  return r;
}

void windowToBuffer(int x, int y, int windowWidth, int windowHeight, int bufferWidth, int bufferHeight,
                    int* outX, int* outY) {
  // Results are rounded down, not towards zero: in that example window x 239 gives -1, outside the
  // picture, instead of 0.
  Rect r = fitRect(windowWidth, windowHeight, bufferWidth, bufferHeight);
  if (r.width <= 0 || r.height <= 0) {
    *outX = x;
    *outY = y;
    return;
  }
  *outX = static_cast<int>(std::floor(static_cast<double>(x - r.x) * bufferWidth / r.width));
  *outY = static_cast<int>(std::floor(static_cast<double>(y - r.y) * bufferHeight / r.height));
}

}  // namespace plat
