// Uncompressed TGA files: decoded from memory and copied into textures.
#include "engine/image/tga_image.h"
#include "image_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  cTGAImage image;
  fuzzimage::exercise(image, data, size);
  return 0;
}
