// A test library preloaded into morvane-config: its pauses (nanosleep) take no time and are added
// up instead, so that a test learns how long the program would have waited without waiting or
// timing it. At exit the sum in milliseconds goes to the file MORVANE_PAUSE_SUM_FILE names. Past a
// minute of pauses the program ends with exit code 99: a wait without an end shows as one instead
// of hanging the test.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr long long endlessMs = 60000;
long long pausedMs = 0;

void writeSum() {
  const char* path = std::getenv("MORVANE_PAUSE_SUM_FILE");
  if (path == nullptr) return;
  if (FILE* file = std::fopen(path, "w")) {
    std::fprintf(file, "%lld", pausedMs);
    std::fclose(file);
  }
}

struct WriteAtExit {
  WriteAtExit() { std::atexit(writeSum); }
} writeAtExit;

}  // namespace

// Without noexcept, as the C library declares it: a thread may be cancelled in a pause.
extern "C" int nanosleep(const struct timespec* pause, struct timespec* remaining) {
  pausedMs += pause->tv_sec * 1000LL + pause->tv_nsec / 1000000;
  if (remaining != nullptr) *remaining = timespec{0, 0};
  if (pausedMs > endlessMs) {
    writeSum();
    _exit(99);
  }
  return 0;
}
