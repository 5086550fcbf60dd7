// Field text to integer, exactly as the fields accept it.

#include "dice/FieldConversion.h"

#include "dice/RollError.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

// Leading spaces, a sign before decimal digits, leading zeros and the hexadecimal prefixes $, x
// and 0x in either case are accepted. Hexadecimal is taken as a 32-bit pattern, so $FFFFFFFF is
// -1, while decimal must lie within the signed range.
TEST(FieldConversion, AcceptedTexts) {
    const struct {
        const char* text;
        std::int32_t value;
    } rows[] = {
        {"5", 5},
        {"  5", 5},
        {"+3", 3},
        {"-0", 0},
        {"0", 0},
        {"007", 7},
        {"-12", -12},
        {"$A", 10},
        {"xA", 10},
        {"XA", 10},
        {"0xA", 10},
        {"0Xa", 10},
        {"$ff", 255},
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
        {"$000000000001", 1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"00000000000000000002147483647", 2147483647},
        {" 0x7FFFFFFF", 2147483647},
    };
    for (const auto& row : rows)
        EXPECT_EQ(dice::FieldToInt(row.text), row.value) << "'" << row.text << "'";
}

TEST(FieldConversion, RefusedTextsNameTheWholeText) {
    // Spaces may only lead, a tab may not, and a sign cannot stand before or after a hexadecimal
    // prefix. Size goes by value, not by length: $100000000 needs 33 bits and is refused, though
    // the longer $000000000001 above is accepted.
    const char* const rows[] = {
        "",     " ",   "5 ",   "abc", "2147483648", "-2147483649", "-$1", "+$1",
        "-0x1", "$",   "0x",   "x",   "$1G",        "1.5",         "1e3", "\t5",
        "+",    "-",   "--1",  "+-1", "$100000000", "0x1FFFFFFFF", "5x",  "0x 1",
        "1 2",  "$-1", "0$1",  "$ 1", "1,000",      "\xb2",        "$g",  "$1g",
        "0xg",  "xz",  "0Xfg", "$G0",
    };
    for (const char* text : rows) {
        try {
            dice::FieldToInt(text);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // texts run.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const dice::RollError& error) {
            // The message quotes the text untrimmed, so "5 " is reported with its trailing space
            // and an empty text as a bare pair of quotes.
            EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

// A seed takes the fields' forms as an unsigned 32-bit state, and refuses the rest.
TEST(FieldConversion, SeedTexts) {
    const struct {
        const char* text;
        // Empty where the text is refused: TextToSeed reports that by its result, where FieldToInt
        // throws. Decimal reaches 4294967295 here, beyond what a field takes, but -1 is refused
        // even though $FFFFFFFF is accepted.
        std::optional<std::uint32_t> seed;
    } rows[] = {
        {"0", 0u},
        {"3141592653", 3141592653u},
        {"4294967295", 4294967295u},
        {"$FFFFFFFF", 4294967295u},
        {"0x1F", 31u},
        {"x80000000", 2147483648u},
        {"+7", 7u},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-1", std::nullopt},
        {"4294967296", std::nullopt},
        {"$100000000", std::nullopt},
        {"12 ", std::nullopt},
        {"random", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(dice::TextToSeed(row.text), row.seed) << "'" << row.text << "'";
}
