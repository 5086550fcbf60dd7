#pragma once
// Tests that limit the address space cannot run under AddressSanitizer, which reserves far more.

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_ASAN() GTEST_SKIP() << "AddressSanitizer reserves more address space"
#else
#define SKIP_UNDER_ASAN()
#endif
