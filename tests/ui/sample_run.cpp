/*
 * Prepares a folder that the sample can run from and checks the drawn frame against a stored
 * picture. The folder is filled before drawing; the same folder then goes to the comparison, which
 * leaves a differing frame in it. A failed copy throws from std::filesystem, so the false result
 * reports the art tool alone.
 */
#include "tests/ui/sample_run.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "art/art_files.h"
#include "engine/gr/gr.h"
#include "test_paths.h"
#include "tests/gr/png_writer.h"

namespace uitest {

bool makeSampleRunFolder(const testsupport::TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path content = HV_CONTENT_DIR;
  fs::copy(content, dir.file("data"), fs::copy_options::recursive);
  fs::copy_file(content.parent_path() / "game.ini", dir.file("game.ini"));
  return arttest::runArtgen(dir.file("data")) == 0;
}

int compareWithGolden(const std::string& golden, const std::string& folder) {
  int w = 0, h = 0, pitch = 0;
  const std::uint32_t* pixels = grDevice()->backBuffer(&w, &h, &pitch);
  if (std::getenv("HV_UPDATE_GOLDEN")) return grtest::writePng(golden, pixels, w, h, pitch) ? kGoldenMatch : kGoldenMissing;
  std::unique_ptr<cFileImage> expected = arttest::decodeImage(golden);
  if (!expected) return kGoldenMissing;
  std::vector<unsigned> want = arttest::argbPixels(*expected, nullptr);
  if (static_cast<int>(want.size()) != w * h) return kGoldenDiffers;
  int differing = 0;
  // The pitch counts pixels, not bytes, because it indexes 32-bit values. The mask drops the top
  // byte, so alpha never makes a pixel differ.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) differing += ((pixels[y * pitch + x] ^ want[y * w + x]) & 0xFFFFFF) != 0;
  if (differing == 0) return kGoldenMatch;
  const std::string actual = folder + "/actual.png";
  grtest::writePng(actual, pixels, w, h, pitch);
  std::fprintf(stderr, "%d pixels differ; the frame is in %s\n", differing, actual.c_str());
  return kGoldenDiffers;
}

}  // namespace uitest
