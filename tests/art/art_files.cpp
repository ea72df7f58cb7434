/*
 * Starts the content tool as a child process, lists the files it left behind and turns them into
 * pixels through the engine's image readers. A test runs the tool first, then decodes a colour
 * file and, at the path alphaPathOf gives, its alpha image, and hands both to argbPixels. An alpha
 * image that is missing or does not decode is a null pointer there, and the colour image then
 * supplies the transparency itself.
 */
#include "art/art_files.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/sys/mem.h"
#include "support/temp_dir.h"
#include "test_paths.h"

extern char** environ;

namespace arttest {

int runArtgen(const std::string& dataFolder, const std::string& fontFolder) {
  std::string program = HV_ARTGEN;
  std::vector<char*> argv = {program.data(), const_cast<char*>(dataFolder.c_str())};
  if (!fontFolder.empty()) argv.push_back(const_cast<char*>(fontFolder.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns an error number instead of setting errno, and takes the program as a path
  // without searching PATH.
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A child ended by a signal has no exit code, so it counts as -1 like a failed start.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::vector<std::string> listFiles(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
  // Directory iteration has no fixed order; sorting lets two listings be compared directly.
  std::sort(files.begin(), files.end());
  return files;
}

std::unique_ptr<cFileImage> decodeImage(const std::string& path) {
  std::unique_ptr<cFileImage> image(CreateImageByExtension(path.c_str()));
  std::string bytes = testsupport::readFile(path);
  if (!image || bytes.empty()) return nullptr;
  u8* buffer = static_cast<u8*>(memAlloc(bytes.size()));
  std::memcpy(buffer, bytes.data(), bytes.size());
  if (image->LoadFromMemory(buffer, static_cast<int>(bytes.size())) != 0) return nullptr;
  return image;
}

std::string alphaPathOf(const std::string& colourPath) {
  std::filesystem::path p(colourPath);
  return (p.parent_path() / ("_" + p.stem().string() + ".tga")).string();
}

std::vector<unsigned> argbPixels(cFileImage& colour, cFileImage* alpha) {
  const int w = colour.GetWidth(), h = colour.GetHeight(), pitch = w * 4;
  std::vector<unsigned> pixels(static_cast<size_t>(w) * h, 0xFF000000u);
  colour.CopyRect(0, 0, w, h, pixels.data(), 0, 0, w, h, 0, 4, pitch, 8, 8, 8, 8, 16, 8, 0, 24);
  if (alpha)
    alpha->CopyAlpha(0, 0, w, h, pixels.data(), 0, 0, w, h, 0, 4, pitch, 8, 24);
  else if (colour.GetBitsPerPixel() == 32)
    colour.CopyAlpha(0, 0, w, h, pixels.data(), 0, 0, w, h, 0, 4, pitch, 8, 24);
  else if (colour.PaletteHasBlack())
    colour.CopyMaskAlpha(0, 0, w, h, pixels.data(), 0, 0, w, h, 0, 4, pitch, 8, 24);
  return pixels;
}

}  // namespace arttest
