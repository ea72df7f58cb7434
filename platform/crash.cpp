/*
 * Writes a text dump when the process receives a fatal signal. crashInstall sets up the alternate
 * stack and the signal actions; on a fault, onFatalSignal packs the details into a CrashInfo and
 * passes it to the installed callback, whose result decides between an immediate exit and the
 * signal's default action. A callback can get a file from crashCreateNew, hand it to
 * crashWriteReport and close it with crashClose. The report functions share the static map buffer,
 * so two reports must not be written at once.
 */
#include "platform/crash.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace plat {
namespace {

// Everything the handler uses exists before a fault: no allocation, no stdio, no locks.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;
constexpr unsigned long kMaxStackBytes = 64 * 1024;

// A separate stack lets the handler run even when the fault is an overflow of the normal one.
alignas(16) char g_altStack[128 * 1024];
// Static because the handler must not allocate, and an array of this size would use up half of the
// alternate stack.
char g_maps[64 * 1024];
std::atomic<CrashHandler> g_handler{nullptr};
// Set on the first entry into the handler and never cleared, as the process is not meant to go on
// after it.
std::atomic_flag g_inside = ATOMIC_FLAG_INIT;

// Repeats after partial writes and interrupted calls. Any other failure drops the rest without a
// report, since a crashing process has nowhere to send one.
void writeRaw(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<size_t>(written);
  }
}

void writeText(int fd, const char* text) { writeRaw(fd, text, std::strlen(text)); }

// Digits are produced lowest first and then reversed. The do loop makes zero print as "0", and
// minDigits pads with zeros: 255 in base 16 with 16 digits gives 00000000000000ff. Both arrays
// hold 32 characters, enough for a 64-bit value in base 10 (20 digits); minDigits must not exceed
// 32 either.
void writeNumber(int fd, unsigned long long value, int base, int minDigits = 1) {
  char digits[32];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[value % static_cast<unsigned>(base)];
    value /= static_cast<unsigned>(base);
  } while (value || n < minDigits);
  char out[32];
  for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
  writeRaw(fd, out, static_cast<size_t>(n));
}

void writeHex(int fd, unsigned long long value) {
  writeText(fd, "0x");
  writeNumber(fd, value, 16, 16);
}

const char* signalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "none";
  }
}

struct Register {
  const char* name;
  unsigned long long value;
};

// The general registers of the context; returns their count.
int registersOf(const void* context, Register* out) {
  // A report made without a signal has no context and therefore lists no registers.
  if (!context) return 0;
  const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
  static constexpr struct { const char* name; int index; } kNames[] = {
      {"rip", REG_RIP}, {"rsp", REG_RSP}, {"rbp", REG_RBP}, {"rax", REG_RAX}, {"rbx", REG_RBX},
      {"rcx", REG_RCX}, {"rdx", REG_RDX}, {"rsi", REG_RSI}, {"rdi", REG_RDI}, {"r8", REG_R8},
      {"r9", REG_R9},   {"r10", REG_R10}, {"r11", REG_R11}, {"r12", REG_R12}, {"r13", REG_R13},
      {"r14", REG_R14}, {"r15", REG_R15}, {"eflags", REG_EFL}};
  int n = 0;
  for (const auto& reg : kNames)
    out[n++] = {reg.name, static_cast<unsigned long long>(uc->uc_mcontext.gregs[reg.index])};
  return n;
#elif defined(__aarch64__)
  static const char* const kNames[] = {"x0",  "x1",  "x2",  "x3",  "x4",  "x5",  "x6",  "x7",  "x8",  "x9",  "x10",
                                       "x11", "x12", "x13", "x14", "x15", "x16", "x17", "x18", "x19", "x20", "x21",
                                       "x22", "x23", "x24", "x25", "x26", "x27", "x28", "x29", "x30"};
  int n = 0;
  out[n++] = {"pc", uc->uc_mcontext.pc};
  out[n++] = {"sp", uc->uc_mcontext.sp};
  for (int i = 0; i < 31; ++i) out[n++] = {kNames[i], uc->uc_mcontext.regs[i]};
  return n;
#else
  (void)uc;
  return 0;
#endif
}

unsigned long long stackPointerOf(const void* context) {
  // Must have room for the largest register set: 18 entries on x86-64 and 33 on AArch64.
  // registersOf does not check the size.
  Register registers[40];
  int n = registersOf(context, registers);
  for (int i = 0; i < n; ++i)
    if (std::strcmp(registers[i].name, "rsp") == 0 || std::strcmp(registers[i].name, "sp") == 0)
      return registers[i].value;
  // Without the register: this frame's own address, just above the faulting frames.
  return reinterpret_cast<unsigned long long>(__builtin_frame_address(0));
}

void writeRegisters(int fd, const void* context) {
  Register registers[40];
  int n = registersOf(context, registers);
  writeText(fd, n ? "registers\n" : "registers none\n");
  for (int i = 0; i < n; ++i) {
    writeText(fd, registers[i].name);
    writeText(fd, " ");
    writeHex(fd, registers[i].value);
    writeText(fd, "\n");
  }
}

void writeBacktrace(int fd) {
  void* frames[kMaxFrames];
  int n = ::backtrace(frames, kMaxFrames);
  writeText(fd, "backtrace ");
  writeNumber(fd, static_cast<unsigned>(n), 10);
  writeText(fd, "\n");
  ::backtrace_symbols_fd(frames, n, fd);
}

// /proc/self/maps into g_maps; returns its length.
size_t readMaps() {
  int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  size_t used = 0;
  // The kernel may deliver the map in several pieces, so reading goes on until the end of the file
  // or a full buffer; a longer map is cut off there.
  while (used < sizeof g_maps) {
    ssize_t got = ::read(fd, g_maps + used, sizeof g_maps - used);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    used += static_cast<size_t>(got);
  }
  ::close(fd);
  return used;
}

// Moves p past the digits and leaves it on the first character that is not a lowercase hex digit,
// which lets mappingEnd go on parsing from the separator.
unsigned long long parseHex(const char*& p, const char* end) {
  unsigned long long value = 0;
  for (; p < end; ++p) {
    char c = *p;
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) break;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return value;
}

// The end of the readable mapping that holds address (from the map text), 0 when none.
unsigned long long mappingEnd(const char* maps, size_t size, unsigned long long address) {
  const char* end = maps + size;
  for (const char* line = maps; line < end;) {
    const char* p = line;
    unsigned long long from = parseHex(p, end);
    if (p < end && *p == '-') ++p;
    unsigned long long to = parseHex(p, end);
    // p now stands on the space before the permissions, so p[1] is the read flag. For "1000-3000
    // rw-p", address 2000 yields 3000, while address 3000 belongs to a later line because the
    // upper bound is exclusive.
    bool readable = p + 1 < end && p[1] == 'r';
    if (readable && address >= from && address < to) return to;
    while (line < end && *line != '\n') ++line;
    ++line;
  }
  return 0;
}

// Reads raw stack memory, redzones included: not for the address sanitizer's eyes.
__attribute__((no_sanitize("address"))) void writeStack(int fd, unsigned long long sp, size_t mapsSize) {
  unsigned long long end = mappingEnd(g_maps, mapsSize, sp);
  // The stack grows downwards, so the bytes from sp up to the end of its mapping hold the active
  // frames. When no readable mapping contains sp, end is 0, the size becomes 0 and no byte is
  // read.
  unsigned long long size = end > sp ? end - sp : 0;
  // With 100,000 bytes left in the mapping, only the 65,536 nearest to sp are written.
  if (size > kMaxStackBytes) size = kMaxStackBytes;
  writeText(fd, "stack ");
  writeHex(fd, sp);
  writeText(fd, " ");
  writeNumber(fd, size, 10);
  writeText(fd, "\n");
  const auto* bytes = reinterpret_cast<const unsigned char*>(sp);
  for (unsigned long long row = 0; row < size; row += 32) {
    char line[32 * 2 + 1];
    // The last row may be shorter: 100 bytes give three rows of 32 and one of 4.
    unsigned long long count = size - row < 32 ? size - row : 32;
    for (unsigned long long i = 0; i < count; ++i) {
      line[i * 2] = "0123456789abcdef"[bytes[row + i] >> 4];
      line[i * 2 + 1] = "0123456789abcdef"[bytes[row + i] & 15];
    }
    // The line feed directly follows the last digit; a full row uses all 65 characters, and no
    // terminator is needed because the length is passed on.
    line[count * 2] = '\n';
    writeRaw(fd, line, count * 2 + 1);
  }
}

void onFatalSignal(int signal, siginfo_t* info, void* context) {
  if (g_inside.test_and_set()) {
    for (;;) ::pause();  // another thread is writing the dump; the process ends with it
  }
  CrashInfo crash{signal, info ? info->si_code : 0, info ? info->si_addr : nullptr, context};
  CrashHandler handler = g_handler.load();
  // _exit skips exit handlers and static destructors, which could hang or fault again in a damaged
  // process. SIGSEGV, number 11, ends with code 139.
  if (handler && handler(crash)) ::_exit(128 + signal);
  // The handler was reset to the default on entry: the signal ends the process as usual.
  ::raise(signal);
}

}  // namespace

bool crashInstall(CrashHandler handler) {
  if (!handler) return false;
  void* warm[2];
  ::backtrace(warm, 2);  // loads the unwinder now, not inside the handler
  stack_t stack{};
  stack.ss_sp = g_altStack;
  stack.ss_size = sizeof g_altStack;
  if (::sigaltstack(&stack, nullptr) != 0) return false;
  // Stored before any signal action is set, so a fault during the loop below already finds the
  // callback.
  g_handler.store(handler);
  struct sigaction action {};
  action.sa_sigaction = onFatalSignal;
  // SA_SIGINFO supplies the fault address and context, SA_ONSTACK selects the alternate stack, and
  // SA_RESETHAND restores the default action on entry, which the final raise in onFatalSignal
  // depends on.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : kFatalSignals)
    if (::sigaction(signal, &action, nullptr) != 0) return false;
  return true;
}

int crashCreateNew(const char* path) {
  if (!path || !*path) return -1;
  // O_EXCL makes the existence test and the creation one step, so an earlier dump is never
  // overwritten, even when two processes choose the same name.
  return ::open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

void crashClose(int fd) {
  if (fd >= 0) ::close(fd);
}

void crashWriteReport(int fd, const CrashInfo* info, int depth, const char* version) {
  // Lets a caller pass on the -1 of a failed crashCreateNew without checking it.
  if (fd < 0) return;
  writeText(fd, "HVDUMP 1\nversion ");
  writeText(fd, version ? version : "");
  writeText(fd, "\ndepth ");
  writeNumber(fd, static_cast<unsigned>(depth), 10);
  writeText(fd, "\npid ");
  writeNumber(fd, static_cast<unsigned>(::getpid()), 10);
  writeText(fd, "\ntime ");
  writeNumber(fd, static_cast<unsigned long long>(::time(nullptr)), 10);
  writeText(fd, "\nsignal ");
  writeNumber(fd, static_cast<unsigned>(info ? info->signal : 0), 10);
  writeText(fd, " ");
  writeText(fd, signalName(info ? info->signal : 0));
  writeText(fd, " code ");
  writeNumber(fd, static_cast<unsigned>(info ? info->code : 0), 10);
  writeText(fd, " address ");
  writeHex(fd, reinterpret_cast<unsigned long long>(info ? info->address : nullptr));
  writeText(fd, "\n");
  const void* context = info ? info->context : nullptr;
  writeRegisters(fd, context);
  writeBacktrace(fd);
  if (depth >= kDumpWithData) {
    // Read once for two uses: the text is copied into the dump and also tells writeStack where the
    // stack's mapping ends.
    size_t mapsSize = readMaps();
    writeText(fd, "maps\n");
    writeRaw(fd, g_maps, mapsSize);
    if (depth >= kDumpFull) writeStack(fd, stackPointerOf(context), mapsSize);
  }
  // Written last, so a dump without this line was cut short.
  writeText(fd, "end\n");
}

}  // namespace plat
