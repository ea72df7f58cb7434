// Texture pages: 256 x 256 textures shared by sprites at 16-pixel cell granularity.
#include <cstdio>
#include <vector>

#include "engine/gr/gr_host.h"
#include "engine/gr/res_list.h"
#include "engine/gr/sprite_load.h"
#include "engine/image/tga_image.h"

namespace {

constexpr int kCell = 16;
// With pages of 256 pixels this is 16, so a page has 16 x 16 cells.
constexpr int kCells = grTexturePageSize / kCell;

// Rounds up to whole cells: 16 pixels take 1 cell and 17 take 2.
int cellsFor(int pixels) { return (pixels + kCell - 1) / kCell; }

// The block must lie inside the grid, as nothing is checked here; FindSpace keeps its loops within
// that limit.
bool blockFree(const CTexturePage& page, int row, int column, int rows, int columns) {
  for (int r = row; r < row + rows; ++r)
    for (int c = column; c < column + columns; ++c)
      if (page.cells[r][c]) return false;
  return true;
}

bool anyCellUsed(const CTexturePage& page) {
  for (const auto& row : page.cells)
    for (u8 cell : row)
      if (cell) return true;
  return false;
}

// The first page of this very format record with room for w x h, or an empty rectangle.
CTexturePage* findPage(const grPixelFormat* format, int w, int h, grRect* place) {
  CTexturePage* found = nullptr;
  grPageList().ForEach<CTexturePage>([&](CTexturePage* page) {
    // ForEach cannot be stopped early, so once a page is found the remaining ones are passed over
    // here. Formats are compared by address, not by content.
    if (found || page->format != format) return;
    grRect r = page->FindSpace(w, h);
    if (r.empty()) return;
    found = page;
    *place = r;
  });
  return found;
}

// One channel of a packed pixel brought to 8 bits.
u8 channel8(u32 pixel, int bits, int shift) {
  // A channel the format lacks reads as 0; its mask would be 0 too and the division below would
  // fail.
  if (bits <= 0) return 0;
  u32 mask = (1u << bits) - 1u;
  u32 v = (pixel >> shift) & mask;
  // Scales so that the largest value becomes 255: with 5 bits, 31 gives 255 and 16 gives 131.
  return static_cast<u8>(v * 255u / mask);
}

}  // namespace

// Searches row by row from the top left for the first free block. A tile of 40 x 20 needs 3
// columns and 2 rows. Nothing is marked here, so the caller must call SetCells before searching
// again.
grRect CTexturePage::FindSpace(int w, int h) const {
  if (w <= 0 || h <= 0 || width < w || height < h) return {};
  int columns = cellsFor(w), rows = cellsFor(h);
  // The grid is fixed, so a larger page would still use only its first kCells rows and columns,
  // and a smaller one only the cells it covers.
  int maxRow = cellsFor(height) < kCells ? cellsFor(height) : kCells;
  int maxColumn = cellsFor(width) < kCells ? cellsFor(width) : kCells;
  for (int row = 0; row + rows <= maxRow; ++row)
    for (int column = 0; column + columns <= maxColumn; ++column)
      if (blockFree(*this, row, column, rows, columns)) return {column * kCell, row * kCell, w, h};
  return {};
}

// Sizes round up as in FindSpace, so freeing with the same rectangle clears exactly the cells that
// placing marked: x 48 and width 40 cover columns 3 to 5. Parts outside the grid are cut off.
void CTexturePage::SetCells(const grRect& rect, u8 value) {
  int column0 = rect.x / kCell, row0 = rect.y / kCell;
  for (int r = row0; r < row0 + cellsFor(rect.h) && r < kCells; ++r)
    for (int c = column0; c < column0 + cellsFor(rect.w) && c < kCells; ++c)
      if (r >= 0 && c >= 0) cells[r][c] = value;
}

// The page may delete itself here, so the caller must not touch it afterwards.
void CTexturePage::FreeTile(const grRect& rect) {
  SetCells(rect, 0);
  if (!anyCellUsed(*this) && grPageList().Contains(this)) grDeleteTexturePage(this);
}

int CTexturePage::SaveTga(const char* fileName) {
  if (!texture || !format || width <= 0 || height <= 0) return -1;
  plat::gr::LockedRect lr{};
  if (texture->lockRect(&lr, nullptr, plat::gr::kLockReadOnly) != plat::gr::kOk) return -1;
  std::vector<u8> rgb(static_cast<size_t>(width) * height * 3);
  const int bytes = static_cast<int>(format->bytes);
  for (int y = 0; y < height; ++y) {
    // Rows are pitch bytes apart, which may be more than width times the pixel size.
    const u8* row = static_cast<const u8*>(lr.bits) + static_cast<long>(y) * lr.pitch;
    for (int x = 0; x < width; ++x) {
      u32 pixel = 0;
      // Puts the pixel together from its lowest byte up: the bytes 0x34, 0x12 give 0x1234, which
      // the format's shifts then take apart.
      for (int b = 0; b < bytes; ++b) pixel |= static_cast<u32>(row[x * bytes + b]) << (8 * b);
      u8* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      // The 24 bit output has blue first.
      out[0] = channel8(pixel, format->bitsB, format->shiftB);
      out[1] = channel8(pixel, format->bitsG, format->shiftG);
      out[2] = channel8(pixel, format->bitsR, format->shiftR);
    }
  }
  texture->unlockRect();
  cTGAImage image;
  return image.Save(fileName, rgb.data(), 24, width, -height);
}

// Returns null without listing anything when the format is missing or the device gives no texture.
CTexturePage* grNewTexturePage(int w, int h, const grPixelFormat* format) {
  plat::gr::Texture* texture = format ? grCreateTexture(w, h, *format) : nullptr;
  if (!texture) return nullptr;
  auto* page = new CTexturePage;
  page->width = static_cast<i16>(w);
  page->height = static_cast<i16>(h);
  page->texture = texture;
  page->format = format;
  grPageList().Add(page);
  return page;
}

void grDeleteTexturePage(CTexturePage* page) {
  if (!page) return;
  // Removing only empties the list slot, so grDeleteResources can call this while it walks the
  // same list.
  grPageList().Remove(page);
  grFreeDeviceTexture(page->texture);
  delete page;
}

bool grPlaceImageTiles(CSpriteExt* sprite, const grPixelFormat* format, int x, int y, int w, int h) {
  if (!sprite || w <= 0 || h <= 0) return false;
  // A larger image is cut into page sized pieces, row by row: 300 x 600 gives columns of 256 and
  // 44 and rows of 256, 256 and 88, so 6 tiles. On failure the pieces already placed stay, and the
  // caller must free them.
  if (w > grTexturePageSize || h > grTexturePageSize) {
    for (int py = 0; py < h; py += grTexturePageSize)
      for (int px = 0; px < w; px += grTexturePageSize) {
        int pw = w - px < grTexturePageSize ? w - px : grTexturePageSize;
        int ph = h - py < grTexturePageSize ? h - py : grTexturePageSize;
        if (!grPlaceImageTiles(sprite, format, x + px, y + py, pw, ph)) return false;
      }
    return true;
  }
  int slot = sprite->TileCount();
  if (slot >= grMaxTiles) {
    char line[400];
    std::snprintf(line, sizeof line, "ERROR: sprite %s needs more than %d tiles\n", sprite->name.c_str(), grMaxTiles);
    grGetHost().errorLog(line);
    return false;
  }
  grRect place;
  CTexturePage* page = findPage(format, w, h, &place);
  if (!page) {
    // The new page is in the list already, so the same search finds it and fills in place.
    if (!grNewTexturePage(grTexturePageSize, grTexturePageSize, format)) return false;
    page = findPage(format, w, h, &place);
    if (!page) return false;
  }
  // The cells must be taken before the next piece is placed, or that piece would get the same
  // spot.
  page->SetCells(place, 1);
  // The first pair is the position in the image and the second the position on the page; copyTile
  // reads from one and writes to the other.
  sprite->tiles[slot] = {static_cast<i16>(x), static_cast<i16>(y), static_cast<i16>(place.x),
                         static_cast<i16>(place.y), static_cast<i16>(w), static_cast<i16>(h), page};
  return true;
}
