#pragma once
// Tests that limit the address space cannot run under AddressSanitizer or ThreadSanitizer: each
// reserves terabytes of it for its shadow memory before the test begins.

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_SANITIZER() GTEST_SKIP() << "AddressSanitizer reserves more address space"
#elif defined(__SANITIZE_THREAD__)
#define SKIP_UNDER_SANITIZER() GTEST_SKIP() << "ThreadSanitizer reserves more address space"
#else
#define SKIP_UNDER_SANITIZER()
#endif
