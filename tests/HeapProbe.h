#pragma once
// How many bytes the process holds on the heap right now, for tests that run the screens
// for a long time and check that memory does not grow. The figure comes from the
// allocator in use: AddressSanitizer's own in the sanitizer build, glibc's otherwise.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define TARVO_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVO_ADDRESS_SANITIZED 1
#endif
#endif

#ifdef TARVO_ADDRESS_SANITIZED
constexpr bool ADDRESS_SANITIZED = true;
#else
constexpr bool ADDRESS_SANITIZED = false;
#endif

size_t LiveHeapBytes();
