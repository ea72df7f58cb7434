#pragma once
// Runs the content tool and reads what it wrote with the engine's own image readers.
#include <memory>
#include <string>
#include <vector>

#include "engine/image/file_image.h"

namespace arttest {

// Runs artgen on a data folder (and a font folder when given); returns its exit code.
int runArtgen(const std::string& dataFolder, const std::string& fontFolder = "");
// Every file below the folder, as sorted relative paths with "/".
std::vector<std::string> listFiles(const std::string& folder);
// The image decoded by the reader for its extension; null when it does not decode.
std::unique_ptr<cFileImage> decodeImage(const std::string& path);
// The default alpha image's path of a colour file: "dir/_name.tga".
std::string alphaPathOf(const std::string& colourPath);

// The picture as 0xAARRGGBB pixels, top row first, as a sprite upload makes it: colour, then
// alpha from the alpha image, or the colour image's own alpha (32 bits), or the palette mask.
std::vector<unsigned> argbPixels(cFileImage& colour, cFileImage* alpha);

}  // namespace arttest
