// Counts the heap allocations each thread makes, for the window's bench: preloaded into the
// game (LD_PRELOAD, as tools/bench.sh does), it stands in for malloc and its kin, counts the
// call in the calling thread and hands it to the C library's own allocator; `lanerun
// --bench-frames` finds lanerun_thread_allocations() and prints what its frames allocate,
// the game's and the window's (renderer, mixer, events, the GL driver's calls) apart. Every
// allocation goes through malloc's family, the C++ library's operator new included, so all
// are seen; free is left to the C library, whose allocator the blocks come from.

#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void* __libc_valloc(size_t);
void* __libc_pvalloc(size_t);
}

namespace {
// Initial-exec: a preloaded library's thread-locals are in the static block, which reading them
// never allocates (the general model may, and would come back here).
__thread unsigned long long tCount __attribute__((tls_model("initial-exec"))) = 0;
}  // namespace

extern "C" {

__attribute__((visibility("default"))) unsigned long long lanerun_thread_allocations() { return tCount; }

__attribute__((visibility("default"))) void* malloc(size_t n) {
  ++tCount;
  return __libc_malloc(n);
}
__attribute__((visibility("default"))) void* calloc(size_t n, size_t size) {
  ++tCount;
  return __libc_calloc(n, size);
}
// A realloc may move the block: counted as one allocation unless it frees.
__attribute__((visibility("default"))) void* realloc(void* p, size_t n) {
  if (n) ++tCount;
  return __libc_realloc(p, n);
}
__attribute__((visibility("default"))) void* memalign(size_t align, size_t n) {
  ++tCount;
  return __libc_memalign(align, n);
}
__attribute__((visibility("default"))) void* aligned_alloc(size_t align, size_t n) {
  ++tCount;
  return __libc_memalign(align, n);
}
__attribute__((visibility("default"))) int posix_memalign(void** out, size_t align, size_t n) {
  if (align < sizeof(void*) || (align & (align - 1))) return EINVAL;
  ++tCount;
  void* p = __libc_memalign(align, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
__attribute__((visibility("default"))) void* valloc(size_t n) {
  ++tCount;
  return __libc_valloc(n);
}
__attribute__((visibility("default"))) void* pvalloc(size_t n) {
  ++tCount;
  return __libc_pvalloc(n);
}

}  // extern "C"
