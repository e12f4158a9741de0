#include "platform/HeapPolicy.h"

#include <malloc.h>

void KeepFreedHeap() {
  // Up to 128 MiB of free heap stays mapped; larger blocks still come from mmap as before.
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
}
