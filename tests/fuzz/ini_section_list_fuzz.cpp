// The ini section list with includes: the fuzzer's bytes hold up to ten files, cut at the line
// "#####"; the first is "f0.ini", the others "f1.ini" to "f9.ini", which its "Include" section
// may name (the list is loaded inside the target's folder, so the names resolve there).
#include <memory>
#include <string>

#include "engine/sys/ini.h"
#include "fuzz_support.h"
#include "game/core/util/ini_section_list.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  auto parts = fuzzsupport::split(data, size, "\n#####\n", 10);
  for (size_t i = 0; i < 10; ++i) {
    std::string name = "f" + std::to_string(i) + ".ini";
    std::string_view part = i < parts.size() ? parts[i] : std::string_view();
    fuzzsupport::writeFile(name.c_str(), part.data(), part.size());
  }
  iniFreeAll();
  auto list = std::make_unique<cIniSectionList>();
  fuzzsupport::inFolder(fuzzsupport::folder(), [&] {
    list->Load("f0.ini");
    for (i32 i = -1; i <= list->Count(); ++i) {
      const char* name = list->Name(i);
      fuzzsupport::check(std::strlen(name) < cIniSectionList::kNamesSize, "a name within the list");
    }
    list->Load("f1.ini");
  });
  iniFreeAll();
  return 0;
}
