// soundgen <folder>: writes the sample sounds (WAV effects, Ogg Vorbis music) into folder.
// soundgen --fixtures <folder>: writes the small Ogg Vorbis files the unit tests read.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "content.h"

namespace {

// Stops at the first item that cannot be written; files written before it stay in the folder.
bool writeAll(const std::string& folder, const std::vector<Effect>& items) {
  for (const Effect& item : items) {
    const std::string path = folder + "/" + item.file;
    // The size test comes first because size() - 4 would wrap around for a shorter name.
    const bool ogg = item.file.size() > 4 && item.file.compare(item.file.size() - 4, 4, ".ogg") == 0;
    if (!(ogg ? writeOgg(path, item.pcm, 0.3f) : writeWav(path, item.pcm))) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // argc is tested first, so argv[1] is read only when it exists.
  const bool fixtures = argc == 3 && std::strcmp(argv[1], "--fixtures") == 0;
  if (argc != 2 && !fixtures) {
    std::fprintf(stderr, "usage: soundgen [--fixtures] <folder>\n");
    return 2;
  }
  const std::string folder = argv[argc - 1];
  std::error_code error;
  // The error_code form does not throw for a file system error; a folder that could not be made
  // shows up as a failed write in writeAll.
  std::filesystem::create_directories(folder, error);
  if (fixtures) return writeAll(folder, testFixtures()) ? 0 : 1;
  // The && chain stops at the first group that fails, and later groups are then not even
  // synthesised.
  const bool written = writeAll(folder, sampleEffects()) && writeAll(folder, workerEffects()) &&
                       writeAll(folder, buildingEffects()) && writeAll(folder, lessonEffects()) &&
                       writeAll(folder, weatherEffects()) &&
                       writeAll(folder, sampleMusic());
  return written ? 0 : 1;
}
