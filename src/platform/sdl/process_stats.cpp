/*
 * Reads two figures about the running process from the text the kernel keeps under /proc/self,
 * each function opening and closing its own file. A file or field that cannot be read gives -1.
 */
#include "platform/sdl/process_stats.hpp"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace desktop {

double sinceProcessStartMs() {
  FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return -1;
  char buf[1024];
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = 0;
  // The command name (field 2) may hold spaces and parentheses: count fields after the last ')'.
  const char* p = std::strrchr(buf, ')');
  if (!p) return -1;
  unsigned long long ticks = 0;
  int field = 2;
  // Each space opens the next field, so the twentieth after the ')' reaches field 22, the start
  // time in ticks.
  for (const char* q = p + 1; *q; ++q)
    if (*q == ' ' && ++field == 22) {
      ticks = std::strtoull(q + 1, nullptr, 10);
      break;
    }
  timespec now{};
  // CLOCK_BOOTTIME counts suspended time too, as the start ticks do.
  if (field != 22 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  double startMs = static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 - startMs;
}

double peakResidentMb() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  double mb = -1;
  // The kernel writes kilobytes: "VmHWM: 51200 kB" gives 50.
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) mb = std::strtod(line + 6, nullptr) / 1024.0;
  std::fclose(f);
  return mb;
}

}  // namespace desktop
