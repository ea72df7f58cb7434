// 8-bit ini files (a file starting with FF FE is read as UTF-16, as the loader decides).
#include "ini_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  std::string path = fuzzsupport::writeFile("fuzz.ini", data, size);
  fuzzini::exercise(path, std::vector<char>(data, data + size));
  return 0;
}
