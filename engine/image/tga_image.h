#pragma once
// Uncompressed TGA files (image types 1, 2 and 3; 8, 16, 24 and 32 bits): read in place from
// the file buffer, and written for the texture-page dump.
#include "engine/image/file_image.h"

class cTGAImage : public cFileImage {
 public:
  cTGAImage();
  ~cTGAImage() override;

  // Fails (non-zero) for anything but a well-formed uncompressed file that holds all its pixels.
  int LoadFromMemory(u8* buffer, int size) override;
  // A negative height is written positive with descriptor 0x20 (rows top to bottom).
  int Save(const char* fileName, const void* pixels, int bitsPerPixel, int width, int height) override;
  void Free() override;

 private:
  u8* m_file = nullptr;
  u8 m_header[12] = {};
  u8 m_descriptor = 8;
  u8 m_colourMap[768] = {};
};
