#pragma once
// The text of the three kinds of result line. Lists keep the numbers of a line and make its
// text with these when it is shown, so every list line of the program is written here.

#include <cstdint>
#include <string>

namespace dice {

// One die: "Set 1: 1d6=4".
std::string RollLineText(std::int32_t set, std::int32_t sides, std::int32_t die);
// One set's total: "Set 1: 14".
std::string SetLineText(std::int32_t set, std::int32_t total);
// How often one face came up: "Roll of 3: 2".
std::string FaceLineText(std::int32_t face, std::int32_t count);

} // namespace dice
