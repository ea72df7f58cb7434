// The binary level map: the fuzzer's bytes as a level's map.bin, loaded step by step as given
// and again with a well-formed grid and fog block appended, then in text mode (an empty
// map.ini), where only the grid and the fog come from the bytes.
#include "map_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  fuzzmap::InstallOnce();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzzsupport::writeFile("map.bin", bytes.data(), bytes.size());
  fuzzsupport::writeFile("map.ini", "", 0);
  fuzzmap::LoadLevel(true, "map.bin", "map.ini");
  bytes.append(kMapTailBytes, '\0');
  fuzzsupport::writeFile("tail.bin", bytes.data(), bytes.size());
  fuzzmap::LoadLevel(true, "tail.bin", "map.ini");
  const std::vector<std::string> text = fuzzmap::LoadLevel(false, "map.bin", "map.ini");
  fuzzsupport::check(text.size() == 2, "only the darkness and the hint marker from an empty text map");
  return 0;
}
