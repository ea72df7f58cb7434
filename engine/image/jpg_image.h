#pragma once
// JPEG files through libjpeg: grey images give 8-bit pixels, colour images 24-bit R, G, B.
#include <vector>

#include "engine/image/file_image.h"

class cJPGImage : public cFileImage {
 public:
  ~cJPGImage() override;

  // A truncated file ends the decode (the missing rows are what the decoder fills in).
  int LoadFromMemory(u8* buffer, int size) override;
  void Free() override;
  virtual int CopyPixels();

 private:
  bool Decode(const u8* buffer, int size);

  std::vector<u8> m_decoded;
};
