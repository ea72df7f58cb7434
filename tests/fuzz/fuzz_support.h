#pragma once
// Shared pieces of the fuzz targets: a private folder for the files a target writes, the error
// log sent nowhere, and the fuzzer's bytes as files or as memAlloc buffers.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sys/log.h"
#include "engine/sys/mem.h"
#include "engine/sys/types.h"

namespace fuzzsupport {

// Runs body with the target's folder as the current folder; the previous one is restored.
template <typename Body>
void inFolder(const std::string& folder, Body body) {
  int previous = open(".", O_RDONLY | O_DIRECTORY);
  if (previous < 0 || chdir(folder.c_str()) != 0) std::abort();
  body();
  if (fchdir(previous) != 0) std::abort();
  close(previous);
}

// The folder of this process, below $TMPDIR; made on first use and removed at a normal exit.
// The error log ("gerr.log" of the current folder, opened once) is opened there on a link to
// /dev/null, so that millions of reports do not fill the disk.
inline const std::string& folder() {
  // Never destroyed: the removal at exit still needs it.
  static const std::string* path = new std::string([] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/hvfuzz.XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    if (symlink("/dev/null", (pattern + "/gerr.log").c_str()) != 0) std::abort();
    inFolder(pattern, [] { logOpen(); });
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder(), ignored);
    });
    return pattern;
  }());
  return *path;
}

// Writes bytes to name in the folder and returns the file's absolute path.
inline std::string writeFile(const char* name, const void* data, size_t size) {
  std::string path = folder() + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return path;
}

// A memAlloc copy, as fileReadAll hands out.
inline u8* heapCopy(const u8* data, size_t size) {
  auto* copy = static_cast<u8*>(memAlloc(size));
  if (size) std::memcpy(copy, data, size);
  return copy;
}

// The input cut at every separator (at most limit parts; the last keeps the rest).
inline std::vector<std::string_view> split(const u8* data, size_t size, std::string_view separator, size_t limit) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < limit) {
    size_t at = rest.find(separator);
    if (at == std::string_view::npos) break;
    parts.push_back(rest.substr(0, at));
    rest.remove_prefix(at + separator.size());
  }
  parts.push_back(rest);
  return parts;
}

// Stops the run when a reader breaks a promise of its interface.
inline void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
  std::abort();
}

}  // namespace fuzzsupport
