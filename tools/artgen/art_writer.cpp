/*
 * Turns canvases into image files below one root folder and keeps count of what was attempted and
 * what failed. A picture's float pixels first become straight 8-bit texels, which are then packed
 * into channel bytes or palette indices, top row first, and handed to the encoder that the format
 * picks. Each public save method resolves its path, which also creates the folders, then writes
 * and records the outcome. A failed write prints a line and lets the run go on, so the caller
 * learns of it from the shared counters.
 */
#include "tools/artgen/art_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "tools/artgen/palette.h"

namespace {

// Negative input and NaN both fail the first test and give 0, and 1 or more stops at 255, so the
// cast never sees a value out of range. In between it rounds to nearest: 0.5 gives floor(127.5 +
// 0.5) = 128.
u8 toByte(float v) {
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  return static_cast<u8>(std::floor(v * 255.0f + 0.5f));
}

struct Texel {
  u8 r = 0, g = 0, b = 0, a = 0;
};

// Straight 8-bit pixels. Fully transparent pixels take the mean colour of their coloured
// neighbours, a few pixels deep, so that filtering at the edges never pulls in black.
std::vector<Texel> texelsOf(const Canvas& c) {
  const int w = c.width(), h = c.height();
  std::vector<Texel> t(static_cast<size_t>(w) * h);
  // Kept apart from alpha, because a pixel filled in below gains a colour while its alpha stays 0.
  std::vector<u8> coloured(t.size(), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float* p = c.pixel(x, y);
      Texel& q = t[static_cast<size_t>(y) * w + x];
      q.a = toByte(p[3]);
      // The canvas holds colours multiplied by alpha, which the next line undoes; leaving here at
      // zero coverage avoids dividing by zero.
      if (p[3] <= 0) continue;
      q.r = toByte(p[0] / p[3]), q.g = toByte(p[1] / p[3]), q.b = toByte(p[2] / p[3]);
      coloured[static_cast<size_t>(y) * w + x] = 1;
    }
  // A pass that colours nothing leaves the later ones nothing to do (an opaque picture needs none).
  size_t uncoloured = static_cast<size_t>(std::count(coloured.begin(), coloured.end(), u8(0)));
  for (int pass = 0; pass < 4 && uncoloured > 0; ++pass) {
    const size_t before = uncoloured;
    // A pass reads the old arrays and writes to these copies, so colour spreads one pixel per pass
    // whatever the scan order. Pixels more than four away from any colour stay 0, 0, 0, 0.
    std::vector<u8> next = coloured;
    std::vector<Texel> out = t;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        if (coloured[i]) continue;
        int n = 0, r = 0, g = 0, b = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || !coloured[static_cast<size_t>(ny) * w + nx]) continue;
            const Texel& q = t[static_cast<size_t>(ny) * w + nx];
            r += q.r, g += q.g, b += q.b, ++n;
          }
        if (n == 0) continue;
        // Adding n / 2 rounds the mean: reds of 10, 10 and 12 give (32 + 1) / 3 = 11.
        out[i].r = static_cast<u8>((r + n / 2) / n), out[i].g = static_cast<u8>((g + n / 2) / n);
        out[i].b = static_cast<u8>((b + n / 2) / n);
        next[i] = 1;
        --uncoloured;
      }
    t = std::move(out);
    coloured = std::move(next);
    // No progress with pixels still left means that the picture has no coloured pixel at all.
    if (uncoloured == before) break;
  }
  return t;
}

// `channels` bytes per pixel: 1 grey (luma), 3 RGB, 4 RGBA; 0 alpha alone.
std::vector<u8> bytesOf(const Canvas& c, int channels) {
  const std::vector<Texel> texels = texelsOf(c);
  // Must match the bytes written per pixel below, because o advances without a bounds check.
  const size_t per = channels == 3 || channels == 4 ? static_cast<size_t>(channels) : 1;
  std::vector<u8> out(texels.size() * per);
  u8* o = out.data();
  for (const Texel& p : texels) {
    // The luma weights add up to 1000 and the 500 rounds, so white stays 255 and pure red gives
    // 76745 / 1000 = 76.
    if (channels == 0) {
      *o++ = p.a;
    } else if (channels == 1) {
      *o++ = static_cast<u8>((p.r * 299 + p.g * 587 + p.b * 114 + 500) / 1000);
    } else {
      *o++ = p.r;
      *o++ = p.g;
      *o++ = p.b;
      if (channels == 4) *o++ = p.a;
    }
  }
  return out;
}

// Palette indices; with `mask`, pixels under half coverage become entry 0 (pure black).
std::vector<u8> indicesOf(const Canvas& c, bool mask) {
  std::vector<u8> out;
  // Alpha 128 keeps its colour and 127 becomes entry 0. Without `mask`, transparent pixels are
  // matched by the colour spread into them.
  for (const Texel& p : texelsOf(c)) out.push_back(mask && p.a < 128 ? 0 : nearestEntry(p.r, p.g, p.b));
  return out;
}

}  // namespace

const char* extensionOf(Format format) {
  switch (format) {
    case Format::PngRgb:
    case Format::PngRgba:
    case Format::PngPalette: return ".png";
    case Format::Jpeg:
    case Format::JpegGrey: return ".jpg";
    default: return ".tga";
  }
}

// "menu/book.jpg" gives "menu/_book.tga". The extension is dropped, so a.jpg and a.png in one
// folder would share an alpha file.
std::string alphaFileFor(const std::string& colourFile) {
  std::filesystem::path path(colourFile);
  std::string name = "_";
  name += path.stem().string();
  name += ".tga";
  return (path.parent_path() / name).generic_string();
}

ArtWriter::ArtWriter(std::string dataFolder) : root_(std::move(dataFolder)) {}

std::string ArtWriter::pathOf(const std::string& relative) {
  std::filesystem::path path = std::filesystem::path(root_) / relative;
  std::error_code ignored;
  // A folder that cannot be made is not reported here; the write that follows fails and record()
  // counts it.
  std::filesystem::create_directories(path.parent_path(), ignored);
  return path.string();
}

// files_ counts attempts, failed ones included, and a single failure keeps ok() false from then
// on.
void ArtWriter::record(bool written, const std::string& path) {
  ++files_;
  if (!written) {
    ++failures_;
    std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
  }
}

void ArtWriter::save(const Canvas& picture, const std::string& relative, Format format, Alpha alpha) {
  std::string path = pathOf(relative);
  int w = picture.width(), h = picture.height();
  bool written = false;
  switch (format) {
    case Format::Tga24: written = writeTga(path, w, h, 3, bytesOf(picture, 3), RowOrder::BottomUp); break;
    case Format::Tga24TopDown: written = writeTga(path, w, h, 3, bytesOf(picture, 3), RowOrder::TopDown); break;
    case Format::Tga32: written = writeTga(path, w, h, 4, bytesOf(picture, 4), RowOrder::BottomUp); break;
    case Format::Tga32TopDown: written = writeTga(path, w, h, 4, bytesOf(picture, 4), RowOrder::TopDown); break;
    case Format::TgaGrey: written = writeTga(path, w, h, 1, bytesOf(picture, 1), RowOrder::BottomUp); break;
    case Format::TgaPalette:
      written = writeTgaPalette(path, w, h, indicesOf(picture, false), fixedPalette(), RowOrder::BottomUp);
      break;
    case Format::TgaMask:
      written = writeTgaPalette(path, w, h, indicesOf(picture, true), fixedPalette(), RowOrder::TopDown);
      break;
    case Format::PngRgb: written = writePng(path, w, h, 3, bytesOf(picture, 3)); break;
    case Format::PngRgba: written = writePng(path, w, h, 4, bytesOf(picture, 4)); break;
    case Format::PngPalette: written = writePngPalette(path, w, h, indicesOf(picture, false), fixedPalette()); break;
    case Format::Jpeg: written = writeJpeg(path, w, h, 3, bytesOf(picture, 3), 92); break;
    case Format::JpegGrey: written = writeJpeg(path, w, h, 1, bytesOf(picture, 1), 92); break;
  }
  record(written, path);
  // Passes the relative name because saveAlpha() adds the root itself. The alpha image counts as a
  // file of its own and is written even when the colour file failed.
  if (alpha == Alpha::File) saveAlpha(alphaFileFor(relative), w, h, bytesOf(picture, 0));
}

void ArtWriter::saveAlpha(const std::string& relative, int width, int height, const std::vector<u8>& alpha) {
  std::string path = pathOf(relative);
  record(writeTga(path, width, height, 1, alpha, RowOrder::BottomUp), path);
}

void ArtWriter::saveRgb(const std::string& relative, int width, int height, const std::vector<u8>& rgb) {
  std::string path = pathOf(relative);
  record(writeTga(path, width, height, 3, rgb, RowOrder::BottomUp), path);
}

void ArtWriter::saveText(const std::string& relative, const std::string& text) {
  std::string path = pathOf(relative);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Buffered data may fail to reach the disk until the close, so that result counts too. fclose
  // stands first in the && so that the file is closed even after a short write.
  if (file) written = std::fclose(file) == 0 && written;
  record(written, path);
}
