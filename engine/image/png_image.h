#pragma once
// PNG files through libpng, normalised to 8-bit channels: grey (also grey with alpha, whose
// alpha is dropped) gives 8-bit pixels, RGB and palette images 24-bit R, G, B, RGBA 32-bit; a
// tRNS chunk is ignored.
#include <vector>

#include "engine/image/file_image.h"

class cPNGImage : public cFileImage {
 public:
  ~cPNGImage() override;

  int LoadFromMemory(u8* buffer, int size) override;
  void Free() override;

 private:
  bool Decode(const u8* buffer, int size);

  std::vector<u8> m_decoded;
};
