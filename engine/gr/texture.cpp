// Texture records: one texture of the image's own size, shared by name.
#include "engine/gr/texture.h"

#include <cstdio>
#include <cstring>

#include "engine/gr/gr_host.h"
#include "engine/gr/res_list.h"
#include "engine/gr/sprite_load.h"
#include "engine/image/file_image.h"
#include "engine/sys/str.h"

namespace {

// A count of 0 or less becomes 1, with a line in the error log.
int clampFrames(int frames, const char* name) {
  if (frames >= 1) return frames;
  char line[400];
  std::snprintf(line, sizeof line, "ERROR: texture %s: frame count %d taken as 1\n", name, frames);
  grGetHost().errorLog(line);
  return 1;
}

}  // namespace

// Clearing the pointer keeps a later Free, such as the destructor's, from releasing the same
// texture twice.
void CTexture::Free() {
  grFreeDeviceTexture(texture);
  texture = nullptr;
}

void CTexture::CopyImage(cFileImage* colour, cFileImage* alpha) {
  if (!colour) return;
  bool mask = !alpha && colour->PaletteHasBlack();
  const grPixelFormat* f = alpha ? &grAlphaFormat : &grColorFormat;
  // The size is stored before the device is asked for a texture, so Load can tell a failed texture
  // from a missing file by the width.
  width = static_cast<i16>(colour->GetWidth());
  height = static_cast<i16>(colour->GetHeight());
  format = f;
  texture = grCreateTexture(width, height, *f);
  if (!texture) return;
  plat::gr::LockedRect lr{};
  if (texture->lockRect(&lr, nullptr, 0) != plat::gr::kOk) return;
  if (f->bitsA > 0)
    for (int y = 0; y < height; ++y) std::memset(static_cast<u8*>(lr.bits) + y * lr.pitch, 0, width * f->bytes);
  const int bytes = static_cast<int>(f->bytes);
  colour->CopyRect(0, 0, width, height, lr.bits, 0, 0, width, height, 0, bytes, lr.pitch, f->bitsR, f->bitsG,
                   f->bitsB, f->bitsA, f->shiftR, f->shiftG, f->shiftB, f->shiftA);
  if (alpha) alpha->CopyAlpha(0, 0, width, height, lr.bits, 0, 0, width, height, 0, bytes, lr.pitch, f->bitsA, f->shiftA);
  else if (mask)
    colour->CopyMaskAlpha(0, 0, width, height, lr.bits, 0, 0, width, height, 0, bytes, lr.pitch, f->bitsA, f->shiftA);
  texture->unlockRect();
}

void CTexture::Load(int time, int frames) {
  Free();
  frames = clampFrames(frames, name.c_str());
  // Time is stored only together with a changed frame count. A new record has count 1, so loading
  // it with 1 frame leaves animTime at 1, while 8 frames store both values.
  if (frames != frameCount) {
    animTime = time;
    frameCount = static_cast<i16>(frames > 32767 ? 32767 : frames);
  }
  // Unlike a sprite, a texture forgets its size on each load, so a width still 0 afterwards means
  // that this load gave no picture.
  width = height = 0;
  const bool reported = grCopyImagePair(name.c_str(), colourFile.c_str(), alphaFile.c_str(),
                                        [this](cFileImage* c, cFileImage* a) { CopyImage(c, a); });
  if (width == 0 && !reported) grReportLoad(name.c_str(), "file not found");
}

CTexture* grLoadTexture(const char* fileName, const char* alphaFile, int time, int frameCount) {
  if (!fileName || !*fileName) return nullptr;
  if (CTexture* found = grTextureList().FindTexture(fileName)) {
    // The existing record is shared as it is; the alpha file, time and frame count passed now are
    // ignored.
    ++found->refCount;
    return found;
  }
  grUseResourceLists();
  auto* t = new CTexture;
  grTextureList().Add(t);
  t->name = fileName;
  t->colourFile = fileName;
  if (alphaFile && *alphaFile) t->alphaFile = alphaFile;
  else t->alphaFile = grDefaultAlphaFile(fileName, "\\_");
  // Load comes last because it reads the file names set above. Its failure is reported but not
  // returned, so the caller still gets a record to release.
  t->Load(time, frameCount);
  return t;
}

void grReleaseTexture(CTexture* texture) {
  if (!texture) return;
  // A new record starts with one reference, so each successful grLoadTexture needs one release.
  if (--texture->refCount >= 1) return;
  grTextureList().Remove(texture);
  // The destructor frees the device texture.
  delete texture;
}
