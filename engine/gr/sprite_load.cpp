// Sprites: loading by file name into texture pages, sharing by reference count, release.
#include "engine/gr/sprite_load.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <memory>

#include "engine/gr/gr_host.h"
#include "engine/gr/res_list.h"
#include "engine/image/file_image.h"
#include "engine/sys/file.h"
#include "engine/sys/mem.h"
#include "engine/sys/path.h"
#include "engine/sys/str.h"

namespace {

using ImagePtr = std::unique_ptr<cFileImage>;

// grLoadImageFile; *undecodable (when given) becomes true when the file is there but gives no
// picture, which is reported as "unknown file format" here, so no "file not found" follows.
cFileImage* loadImageFile(const char* name, u8** outBuffer, int* outSize, bool* undecodable) {
  // Both results are cleared first, so every early return leaves them defined. The buffer itself
  // is never handed out, because the image takes it over.
  if (outBuffer) *outBuffer = nullptr;
  if (outSize) *outSize = 0;
  if (!name || !*name) return nullptr;
  // Shared exit for a file that is there but unusable: it deletes the image object, reports once
  // and sets the flag that keeps callers from adding "file not found".
  auto refuse = [&](cFileImage* image) -> cFileImage* {
    delete image;
    grReportLoad(name, "unknown file format");
    if (undecodable) *undecodable = true;
    return nullptr;
  };
  u8* buffer = nullptr;
  const int size = fileReadAll(name, &buffer);
  const bool read = size > 0 && buffer;
  // An empty file may still come with a buffer, which has no other owner at this point.
  if (!read && buffer) memFree(buffer);
  // A missing file returns silently, because the caller decides whether that matters; a missing
  // alpha file is normal.
  if (!read && !fileExists(name)) return nullptr;
  cFileImage* image = CreateImageByExtension(name);
  if (!image) {
    if (read) memFree(buffer);
    grReportLoad(name, "unknown file format");  // then treated as missing
    return nullptr;
  }
  if (!read) return refuse(image);  // an empty file, or a folder
  if (outSize) *outSize = size;
  if (image->LoadFromMemory(buffer, size) != 0) return refuse(image);  // takes the buffer in every case
  // A decoder may succeed and still give a picture without area, which could not be placed on a
  // page.
  if (image->GetWidth() <= 0 || image->GetHeight() <= 0) return refuse(image);
  return image;
}

ImagePtr loadImage(const char* name, bool* undecodable) {
  return ImagePtr(loadImageFile(name, nullptr, nullptr, undecodable));
}

// Where the tile's image rectangle goes in its locked page.
struct PageTarget {
  plat::gr::LockedRect lr{};
  const grTile& tile;
  explicit PageTarget(const grTile& t) : tile(t) {}
  // The whole page is locked, so lr.bits is its top left corner and the copies must add pageX and
  // pageY themselves.
  bool lock() { return tile.page->texture && tile.page->texture->lockRect(&lr, nullptr, 0) == plat::gr::kOk; }
  void unlock() { tile.page->texture->unlockRect(); }
};

// Source and target have the same size, so nothing is scaled. Colour goes first, then alpha from
// the alpha image or, without one, from the black mask. A page that cannot be locked is left as it
// was.
void copyTile(const grTile& tile, const grPixelFormat& f, cFileImage* colour, cFileImage* alpha, bool mask) {
  PageTarget t(tile);
  if (!t.lock()) return;
  int sx = tile.imageX, sy = tile.imageY, w = tile.width, h = tile.height;
  colour->CopyRect(sx, sy, w, h, t.lr.bits, tile.pageX, tile.pageY, w, h, 0, static_cast<int>(f.bytes), t.lr.pitch,
                   f.bitsR, f.bitsG, f.bitsB, f.bitsA, f.shiftR, f.shiftG, f.shiftB, f.shiftA);
  if (alpha)
    alpha->CopyAlpha(sx, sy, w, h, t.lr.bits, tile.pageX, tile.pageY, w, h, 0, static_cast<int>(f.bytes), t.lr.pitch,
                     f.bitsA, f.shiftA);
  else if (mask)
    colour->CopyMaskAlpha(sx, sy, w, h, t.lr.bits, tile.pageX, tile.pageY, w, h, 0, static_cast<int>(f.bytes),
                          t.lr.pitch, f.bitsA, f.shiftA);
  t.unlock();
}

}  // namespace

void grReportLoad(const char* text, const char* caption) {
  char line[600];
  std::snprintf(line, sizeof line, "ERROR: %s: %s\n", caption, text ? text : "");
  grGetHost().errorLog(line);
  grGetHost().messageBox(text ? text : "", caption);
}

cFileImage* grLoadImageFile(const char* name, u8** outBuffer, int* outSize) {
  return loadImageFile(name, outBuffer, outSize, nullptr);
}

// The underscore comes from the separator, not from here: directory "gfx", separator "/_" and file
// "ship.jpg" give "gfx/_ship.tga". An empty colour file gives an empty name, which loads as no
// alpha.
std::string grDefaultAlphaFile(const char* colourFile, const char* separator) {
  if (!colourFile || !*colourFile) return {};
  std::string directory(std::strlen(colourFile) + 1, '\0');
  if (!pathDirectory(colourFile, directory.data(), directory.size())) directory[0] = 0;
  // The string was sized for the longest possible directory; cutting it at the first zero keeps
  // stray zeros out of the joined name.
  directory.resize(std::strlen(directory.c_str()));
  const char* file = pathFileName(colourFile);
  return directory + (separator ? separator : "") + pathWithExt(file ? file : "", "tga");
}

CSpriteExt::~CSpriteExt() { FreeTiles(); }

// Tiles fill the array from the front without gaps, so the first one without a page ends the
// count. That count is also the slot grPlaceImageTiles uses next.
int CSpriteExt::TileCount() const {
  int n = 0;
  while (n < grMaxTiles && tiles[n].page) ++n;
  return n;
}

void CSpriteExt::FreeTiles() {
  for (grTile& tile : tiles) {
    if (!tile.page) continue;
    CTexturePage* page = tile.page;
    // FreeTile may delete the page when its last cell empties, so the tile lets go of the pointer
    // before the call.
    tile.page = nullptr;
    page->FreeTile({tile.pageX, tile.pageY, tile.width, tile.height});
  }
}

void CSpriteExt::CopyImage(cFileImage* colour, cFileImage* alpha) {
  if (!colour) return;
  bool mask = !alpha && colour->PaletteHasBlack();
  // The format also decides which pages the tiles may share: an alpha image, a palette picture
  // using black, and plain colour each go to pages of their own format.
  const grPixelFormat* format = alpha ? &grAlphaFormat : mask ? &grMaskFormat : &grColorFormat;
  // Only the first load takes the size from the picture. A reload keeps width, frame height and
  // frame count, so an animation set meanwhile survives.
  if (width == 0) {
    width = static_cast<i16>(colour->GetWidth());
    frameHeight = static_cast<i16>(colour->GetHeight());
    frameCount = 1;
    animTime = 1;
  }
  if (!grPlaceImageTiles(this, format, 0, 0, width, frameCount * frameHeight)) {
    char line[400];
    std::snprintf(line, sizeof line, "ERROR: no texture room for sprite %s\n", name.c_str());
    grGetHost().errorLog(line);
    // Some pieces of a large image may already have tiles; they are given back so that no half
    // placed sprite remains.
    FreeTiles();
    return;
  }
  for (const grTile& tile : tiles) {
    if (!tile.page) break;
    copyTile(tile, *format, colour, alpha, mask);
  }
}

bool grCopyImagePair(const char* name, const char* colourFile, const char* alphaFile,
                     const std::function<void(cFileImage* colour, cFileImage* alpha)>& copy) {
  // Both loads share one flag, so a single undecodable file is enough to return true even if the
  // other one was copied.
  bool undecodable = false;
  ImagePtr colour = loadImage(colourFile, &undecodable);
  ImagePtr alpha = loadImage(alphaFile, &undecodable);
  if (colour && alpha) {
    // Differing sizes are only reported; the copy goes ahead with both images.
    if (colour->GetWidth() != alpha->GetWidth()) grReportLoad(name, "x-size of texture != x-size of alpha");
    if (colour->GetHeight() != alpha->GetHeight()) grReportLoad(name, "y-size of texture != y-size of alpha");
    copy(colour.get(), alpha.get());
  } else if (alpha) {
    copy(alpha.get(), alpha.get());
  } else if (colour) {
    // Both images are deleted on return, so copy must not keep the pointers.
    copy(colour.get(), colour->GetBitsPerPixel() == 32 ? colour.get() : nullptr);
  }
  return undecodable;
}

void CSpriteExt::Load() {
  // Placing adds tiles behind the existing ones, so the old tiles must go first or they would stay
  // in front with stale contents.
  FreeTiles();
  const bool reported = grCopyImagePair(name.c_str(), colourFile.c_str(), alphaFile.c_str(),
                                        [this](cFileImage* c, cFileImage* a) { CopyImage(c, a); });
  // A width of 0 means that no load has ever given a picture. A sprite loaded earlier keeps its
  // width, so a file that vanished since then is not reported.
  if (width == 0 && !reported) grReportLoad(name.c_str(), "file not found");
  imageRect[0] = imageRect[1] = 0;
  if (kind == kSpriteFont) return;  // a font holds its metrics there: space width and line height, as read
  // Only empty fields are filled, so a reload keeps the rectangle. On a first load frameHeight is
  // still the full image height: a 64 x 128 picture gives 0, 0, 64, 128.
  if (imageRect[2] == 0) imageRect[2] = width;
  if (imageRect[3] == 0) imageRect[3] = frameHeight;
}

void grInitSprite(CSpriteExt* sprite, const char* name, const char* colourFile, const char* alphaFile) {
  if (!sprite) return;
  grUseResourceLists();
  grSpriteList().Add(sprite);
  // The names must be stored before Load, which opens the files by them and puts them in its
  // messages.
  sprite->name = name ? name : "";
  sprite->colourFile = colourFile ? colourFile : "";
  if (alphaFile && *alphaFile) sprite->alphaFile = alphaFile;
  else sprite->alphaFile = grDefaultAlphaFile(colourFile, "/_");
  sprite->Load();
}

CSprite* grLoadSprite(const char* fileName, const char* alphaFile, int reload) {
  if (!fileName || !*fileName) return nullptr;
  if (CSpriteExt* found = grSpriteList().FindSprite(fileName)) {
    // A shared sprite keeps the alpha file of its first load; the alphaFile passed now is ignored.
    // With reload set, all holders see the new picture.
    ++found->refCount;
    if (reload) found->Load();
    return found;
  }
  auto* sprite = new CSpriteExt;
  grInitSprite(sprite, fileName, fileName, alphaFile);
  // The sprite is returned even when its file could not be loaded; it then has no tiles and must
  // still be released.
  return sprite;
}

void grReleaseSprite(CSprite* handle) {
  if (!handle) return;
  CSpriteExt* sprite = grSpriteExt(handle);
  if (--sprite->refCount != 0) return;
  // Unlisting comes before the delete, so no later search by name can return the dead sprite. Its
  // destructor then frees the page cells.
  grSpriteList().Remove(sprite);
  delete sprite;
}

int grGetSpriteTime(CSprite* handle) { return handle ? grSpriteExt(handle)->animTime : 0; }

const char* grGetSpriteName(CSprite* handle) { return handle ? grSpriteExt(handle)->name.c_str() : nullptr; }

void grSetSpriteAnim(CSprite* handle, int time, int frameCount) {
  if (!handle) return;
  CSpriteExt* sprite = grSpriteExt(handle);
  if (frameCount < 1) {
    char line[400];
    std::snprintf(line, sizeof line, "ERROR: sprite %s: frame count %d taken as 1\n", sprite->name.c_str(), frameCount);
    grGetHost().errorLog(line);
    frameCount = 1;
  }
  sprite->animTime = time;
  sprite->frameCount = static_cast<i16>(frameCount > 32767 ? 32767 : frameCount);
  // The division drops a remainder: a strip of 100 rows with 3 frames gives frames of 33 rows. The
  // count is at least 1 here, so it never divides by zero.
  sprite->frameHeight = static_cast<i16>(sprite->imageRect[3] / sprite->frameCount);
}
