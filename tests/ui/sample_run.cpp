#include "tests/ui/sample_run.h"

#include <filesystem>

#include "art/art_files.h"

namespace uitest {

bool makeSampleRunFolder(const testsupport::TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path content = HV_CONTENT_DIR;
  fs::copy(content, dir.file("data"), fs::copy_options::recursive);
  fs::copy_file(content.parent_path() / "game.ini", dir.file("game.ini"));
  return arttest::runArtgen(dir.file("data")) == 0;
}

}  // namespace uitest
