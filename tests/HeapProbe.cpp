#include "HeapProbe.h"

#ifdef TARVO_ADDRESS_SANITIZED
// Part of AddressSanitizer's runtime; declared here because GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();

size_t LiveHeapBytes()
{
    return __sanitizer_get_current_allocated_bytes();
}
#else
#include <malloc.h>

#include <cstdlib>

namespace {
// glibc keeps up to seven freed blocks of each small size (up to 1032 bytes, in steps of
// 16) in a per-thread cache, and mallinfo counts those as in use. Allocating and freeing
// twice that many blocks of every such size leaves the cache full, the same at every
// reading, so readings differ only by what the program really holds.
constexpr size_t CACHED_SIZES = 64;
constexpr size_t CACHED_PER_SIZE = 7;

void FillFreeBlockCache()
{
    // Called through volatile pointers, so the compiler cannot drop the pairs.
    void* (*volatile allocate)(size_t) = std::malloc;
    void (*volatile release)(void*) = std::free;
    for (size_t bin = 0; bin < CACHED_SIZES; ++bin) {
        void* blocks[2 * CACHED_PER_SIZE];
        for (void*& block : blocks) {
            block = allocate(24 + 16 * bin);
        }
        for (void* block : blocks) {
            release(block);
        }
    }
}
}  // namespace

size_t LiveHeapBytes()
{
    // Twice: the larger sizes of one round make glibc consolidate the fast bins that the
    // smaller sizes' frees filled, which can leave the state of a small size differing
    // from one reading to the next, so that a block taken from its cache goes unseen (it
    // did, for a 100-byte block after some test orders); after a second round every
    // reading finds the same state.
    FillFreeBlockCache();
    FillFreeBlockCache();
    // Blocks in use from the heap proper plus the large ones glibc maps on their own
    // (a 500 by 500 surface is one of those). Everything is allocated on the main thread
    // (SDL's timer thread only sleeps and checks), so the main arena holds it all.
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
#endif
