#pragma once
// Saves pictures under the output data folder in the file formats the engine reads, each with
// its separate alpha image where the format has no alpha of its own.
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/image_files.h"

enum class Format {
  Tga24,         // 24-bit TGA, rows bottom to top
  Tga24TopDown,  // 24-bit TGA, rows top to bottom
  Tga32,         // 32-bit TGA with its own alpha channel
  Tga32TopDown,
  TgaGrey,     // 8-bit TGA without colour map (grey)
  TgaPalette,  // 8-bit colour-mapped TGA
  TgaMask,     // 8-bit colour-mapped TGA: pure black where transparent, no alpha image
  PngRgb,
  PngRgba,  // with its own alpha channel
  PngPalette,
  Jpeg,
  JpegGrey,
};

// Whether a separate alpha image accompanies the colour file.
enum class Alpha { None, File };

// ".tga", ".png" or ".jpg".
const char* extensionOf(Format format);

// The default alpha image of a colour file: "dir/_name.tga".
std::string alphaFileFor(const std::string& colourFile);

class ArtWriter {
 public:
  explicit ArtWriter(std::string dataFolder);

  // Writes the picture as `relative` (below the data folder), and its alpha image beside it.
  void save(const Canvas& picture, const std::string& relative, Format format, Alpha alpha);
  // Writes an 8-bit grey alpha image from one byte per pixel, top row first.
  void saveAlpha(const std::string& relative, int width, int height, const std::vector<u8>& alpha);
  // Writes a 24-bit TGA from red, green, blue bytes, top row first.
  void saveRgb(const std::string& relative, int width, int height, const std::vector<u8>& rgb);
  void saveText(const std::string& relative, const std::string& text);

  bool ok() const { return failures_ == 0; }
  int files() const { return files_; }

 private:
  std::string pathOf(const std::string& relative);
  void record(bool written, const std::string& path);

  std::string root_;
  int files_ = 0;
  int failures_ = 0;
};
