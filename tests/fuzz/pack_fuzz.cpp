// The pack file: its directory read by packOpen, then every entry whose name the file spells
// read (twice, to share the buffer) and returned, and the directory dropped.
#include <string>
#include <vector>

#include "engine/sys/file.h"
#include "engine/sys/pack.h"
#include "fuzz_support.h"

namespace {

constexpr size_t kMaxNames = 16;

// The runs of printable bytes ended by a zero byte, without a ".zz" ending: the entry names
// the directory may hold, and a few that it does not.
std::vector<std::string> candidateNames(const u8* data, size_t size) {
  std::vector<std::string> names = {"missing.ini", ""};
  std::string run;
  for (size_t i = 0; i < size && names.size() < kMaxNames; ++i) {
    if (data[i] == 0) {
      if (run.size() > 3 && run.compare(run.size() - 3, 3, ".zz") == 0) run.resize(run.size() - 3);
      if (!run.empty()) names.push_back(run);
      run.clear();
    } else if (data[i] >= 0x20 && data[i] < 0x7F && run.size() < 1024) {
      run.push_back(static_cast<char>(data[i]));
    } else {
      run.clear();
    }
  }
  return names;
}

void readEntry(const std::string& name) {
  u8* first = nullptr;
  u8* second = nullptr;
  int size = packReadEntry(name.c_str(), &first);
  int again = packReadEntry(name.c_str(), &second);
  fuzzsupport::check(size == again, "an entry reads the same twice");
  fuzzsupport::check((size > 0) == (first != nullptr), "a buffer exactly when data was read");
  if (size > 0) {
    volatile u8 sum = 0;
    for (int i = 0; i < size; ++i) sum = static_cast<u8>(sum + first[i] + second[i]);
  }
  memFree(first);
  // The second reader returns the buffer by a pointer into it, as a reader that kept its place would.
  if (second && size > 1 && packReleaseBuffer(second + size / 2)) return;
  memFree(second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  std::string path = fuzzsupport::writeFile("fuzz.pak", data, size);
  packOpen(path.c_str());
  packOpen(path.c_str());
  for (const std::string& name : candidateNames(data, size)) {
    fuzzsupport::check(packExists(name.c_str()) == (packFind(name.c_str()) >= 0), "exists means found");
    readEntry(name);
  }
  packFree();
  return 0;
}
