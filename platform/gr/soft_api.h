#pragma once
// The software graphics library: adapter 0 is a 32-bit X8R8G8B8 desktop; devices are SoftDevice.
#include "platform/gr/device.h"

namespace plat::gr {

// Frames of every device it creates go to sink (null: nowhere).
std::unique_ptr<Api> createSoftwareApi(PresentSink sink,
                                       DisplayMode desktop = {1024, 768, 60, kFmtX8R8G8B8});

}  // namespace plat::gr
