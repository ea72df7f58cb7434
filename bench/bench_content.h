#pragma once
// Content files the benchmarks write into a temporary folder: TGA images from texel functions
// and the eight animated strips of the sprite workloads; and their rate counters.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/sys/types.h"

namespace bench {

constexpr int kSheets = 8, kSheetFrames = 4;
constexpr int kSheetTime = 400;  // ms for the four frames
constexpr u32 kSheetTint = 0xE0FFD8B0;

// A temporary folder, removed with its files afterwards.
class ContentFolder {
public:
  ContentFolder();
  ~ContentFolder();
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void writeText(const std::string& name, const std::string& text) const;

private:
  std::string path_;
};

// A top-down 32-bit TGA, texel(x, y) as 0xAARRGGBB.
void writeTga(const std::string& path, int w, int h, u32 (*texel)(int x, int y, int sheet), int sheet);
// The eight 64 x 256 strips of four 64 x 64 frames (soft discs, a colour per frame), named
// "sheet0.tga" to "sheet7.tga"; returns their paths.
std::vector<std::string> writeSheets(const ContentFolder& dir);

// Fill rate (Mpix/s) of the pixels drawn per iteration, then the time per iteration.
void setRate(benchmark::State& state, double pixelsPerFrame);

}  // namespace bench
