/*
 * Four threads at a time call the pack reader and the ini reader while an atomic counts results
 * that do not match. The main thread looks at the count after joining them. The open pack and the
 * ini cache are shared by the whole process, so each test drops them before setting up its files
 * and again at its end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "engine/sys/mem.h"
#include "engine/sys/pack.h"
#include "support/pack_image.h"
#include "support/temp_dir.h"

namespace {

// A loading thread and the main thread read at once: every read must see whole, right data.
TEST(SysThreads, PackReadsFromSeveralThreads) {
  testsupport::TempDir dir;
  packFree();
  std::string big(20000, 'p');
  packOpen(dir.write("t.pak", testsupport::packBytes(2, {testsupport::plainEntry("plain.bin", big),
                                                          testsupport::zzEntry("packed.bin", big + "z")}))
               .c_str());
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i) {
        u8* data = nullptr;
        // Even rounds ask for PACKED.BIN though the entry is stored as packed.bin, so the lookup
        // must ignore case. Its text is one byte longer, 20001 against 20000, so data handed to
        // the wrong reader shows up.
        int size = fileReadAll(i % 2 ? "plain.bin" : "PACKED.BIN", &data);
        if (testsupport::text(data, size) != (i % 2 ? big : big + "z")) ++wrong;
        memFree(data);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  // The address of a local variable never came from the pack, so it must be refused.
  EXPECT_FALSE(packReleaseBuffer(reinterpret_cast<void*>(&wrong)));
  packFree();
}

TEST(SysThreads, IniReadsWhileTheCacheTurnsOver) {
  testsupport::TempDir dir;
  iniFreeAll();
  std::vector<std::string> files;
  for (int f = 0; f < 14; ++f)
    files.push_back(dir.write("f" + std::to_string(f) + ".ini", "[s]\r\nk=" + std::to_string(f) + "\r\n"));
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 300; ++i) {
        // Thread t switches between files t and t + 7: thread 1 reads f1, f8, f1 and so on.
        int f = (i * 7 + t) % 14;
        const char* value = iniGetString(files[f].c_str(), "s", "k", "");
        // The returned text must still be whole here, after the call, while other threads look up
        // other files.
        if (value != std::to_string(f)) ++wrong;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  iniFreeAll();
}

}  // namespace
