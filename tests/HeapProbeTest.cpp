// The heap reading that the long-run tests compare: it must see a block while it is held,
// small, medium or as large as the ones glibc maps on their own, and lose it once it is
// freed; a reading that missed blocks would let any leak through.
#include <gtest/gtest.h>

#include <cstdlib>

#include "HeapProbe.h"

namespace {

TEST(HeapProbe, SeesAHeldBlockAndLosesItWhenFreed)
{
    // Through a volatile pointer, so the compiler cannot drop the allocation.
    void* (*volatile allocate)(size_t) = std::malloc;
    for (size_t size : {size_t{100}, size_t{4000}, size_t{200000}, size_t{2000000}}) {
        const size_t before = LiveHeapBytes();
        void* block = allocate(size);
        ASSERT_NE(block, nullptr);
        const size_t held = LiveHeapBytes();
        std::free(block);
        const size_t after = LiveHeapBytes();
        EXPECT_GE(held, before + size) << size << " bytes held";
        EXPECT_EQ(after, before) << size << " bytes freed";
    }
}

}  // namespace
