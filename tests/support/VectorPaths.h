#pragma once
// Tests run on each vector path in turn: a suite derived from OnEachVectorPath<Fixture> and
// instantiated over kEveryPath (or kVectorPaths) forces the path for each test, after its
// fixture's own set-up. A path this build or processor lacks is reported as skipped, never as
// passed. Tests that never reach the kernels stay in the plain fixture and run once.

#include "dice/Kernels.h"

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

template <class Fixture = ::testing::Test>
class OnEachVectorPath : public Fixture, public ::testing::WithParamInterface<dice::VectorPath> {
protected:
    void SetUp() override {
        Fixture::SetUp();
        if (!dice::CanTake(this->GetParam()))
            GTEST_SKIP() << "the " << dice::NameOf(this->GetParam())
                         << " path was not run: this build or processor lacks it";
        forced_.emplace(this->GetParam());
    }
    void TearDown() override {
        forced_.reset();
        Fixture::TearDown();
    }
    // The kernels of the path forced.
    static const dice::Kernels& Kernels() { return dice::TakenKernels(); }

private:
    std::optional<dice::ForcedPath> forced_;
};

// The path's name as a test's name may have it: letters and digits only.
inline std::string PathName(const ::testing::TestParamInfo<dice::VectorPath>& info) {
    std::string name = dice::NameOf(info.param);
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}
