// Arbitrary bytes as a field's text: the conversion must agree with the plain reading, on the
// value or on the failure and its message.

#include "dice/FieldConversion.h"
#include "dice/RollError.h"
#include "tests/fuzz/PlainFieldReading.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = fuzz::PlainFieldReading(text);
    try {
        const std::int32_t value = dice::FieldToInt(text);
        if (expected && *expected == value)
            return 0;
        std::fprintf(stderr, "'%s' read as %d\n", text.c_str(), value);
    } catch (const dice::RollError& error) {
        if (!expected && fuzz::IsNotAnIntegerMessage(error.what(), text))
            return 0;
        std::fprintf(stderr, "'%s' failed with \"%s\"\n", text.c_str(), error.what());
    }
    std::abort();
}
