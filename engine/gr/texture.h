#pragma once
// Texture records: one effect image (the water caustics) in one texture of its own size.
#include "engine/gr/gr_sprite.h"

struct CTexture : CTextureBase {
  i32 animTime = 1;
  i16 frameCount = 1;
  i32 refCount = 1;
  std::string name;
  std::string colourFile;
  std::string alphaFile;

  ~CTexture() { Free(); }
  void Load(int time, int frames);
  void CopyImage(cFileImage* colour, cFileImage* alpha);
  void Free();
};

CTexture* grLoadTexture(const char* fileName, const char* alphaFile, int time, int frameCount);
void grReleaseTexture(CTexture* texture);
