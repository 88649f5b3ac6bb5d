// A test library preloaded into morvane-config: raises a signal from inside one of the calls the
// program makes to replace a file, so that an interruption lands at a moment the test chooses.
// MORVANE_RAISE_SIGNAL is the signal's number, MORVANE_RAISE_AT the moment: "before CALL" or
// "after CALL", CALL one of flock, write, fsync, renameat. Only the first such call raises, and
// write only to a file other than the standard streams.
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool raised = false;

// The signal `when` ("before" or "after") `call` asks for, or 0 for none.
int signalAt(const char* when, const char* call) {
  const char* at = std::getenv("MORVANE_RAISE_AT");
  const char* number = std::getenv("MORVANE_RAISE_SIGNAL");
  if (raised || at == nullptr || number == nullptr) return 0;
  const size_t whenLength = std::strlen(when);
  if (std::strncmp(at, when, whenLength) != 0 || at[whenLength] != ' ' ||
      std::strcmp(at + whenLength + 1, call) != 0)
    return 0;
  raised = true;
  return std::atoi(number);
}

void raiseAt(const char* when, const char* call) {
  if (const int signalNumber = signalAt(when, call)) raise(signalNumber);
}

template <typename Function>
Function realFunction(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The real call between its two moments, with the call's errno kept.
template <typename Call>
auto between(const char* name, Call call) {
  raiseAt("before", name);
  const auto result = call();
  const int callError = errno;
  raiseAt("after", name);
  errno = callError;
  return result;
}

}  // namespace

extern "C" {

int flock(int file, int operation) noexcept {
  static const auto real = realFunction<int (*)(int, int)>("flock");
  return between("flock", [&] { return real(file, operation); });
}

ssize_t write(int file, const void* bytes, size_t size) {
  static const auto real = realFunction<ssize_t (*)(int, const void*, size_t)>("write");
  if (file <= STDERR_FILENO) return real(file, bytes, size);
  return between("write", [&] { return real(file, bytes, size); });
}

int fsync(int file) {
  static const auto real = realFunction<int (*)(int)>("fsync");
  return between("fsync", [&] { return real(file); });
}

int renameat(int fromDirectory, const char* from, int toDirectory, const char* to) noexcept {
  static const auto real = realFunction<int (*)(int, const char*, int, const char*)>("renameat");
  return between("renameat", [&] { return real(fromDirectory, from, toDirectory, to); });
}

}  // extern "C"
