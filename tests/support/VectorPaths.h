#pragma once
// Tests run on each vector path in turn: a suite derived from OnEachVectorPath and instantiated
// over kVectorPaths (or kEveryPath) forces the path for each test. A path this build or processor
// lacks is reported as skipped, never as passed.

#include "dice/VectorPath.h"

#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace dice {
// How GoogleTest names a path in its messages.
inline void PrintTo(VectorPath path, std::ostream* out) {
    *out << NameOf(path);
}
} // namespace dice

inline constexpr dice::VectorPath kVectorPaths[] = {dice::VectorPath::Avx2,
                                                    dice::VectorPath::Avx512};
// The scalar walk too, which every build has.
inline constexpr dice::VectorPath kEveryPath[] = {dice::VectorPath::Scalar, dice::VectorPath::Avx2,
                                                  dice::VectorPath::Avx512};

class OnEachVectorPath : public ::testing::TestWithParam<dice::VectorPath> {
protected:
    void SetUp() override {
        if (!dice::CanTake(GetParam()))
            GTEST_SKIP() << "the " << dice::NameOf(GetParam())
                         << " path was not run: this build or processor lacks it";
        forced_.emplace(GetParam());
    }
    void TearDown() override { forced_.reset(); }

private:
    std::optional<dice::ForcedPath> forced_;
};

// The path's name as a test's name may have it: letters and digits only.
inline std::string PathName(const ::testing::TestParamInfo<dice::VectorPath>& info) {
    std::string name = dice::NameOf(info.param);
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}
