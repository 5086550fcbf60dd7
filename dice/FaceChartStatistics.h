#pragma once
// What the face chart shows of the face counts: the dice that showed each bin of faces, what
// fair dice would give it, and the chi-square test of the one against the other.

#include "dice/Bins.h"
#include "dice/FaceCounts.h"
#include "dice/FairnessTest.h"

#include <cstdint>
#include <vector>

namespace dice {

// The dice that showed each bin of faces, and what fair dice would give it.
struct FaceBins {
    Bins bins;                      // of the faces 1..Faces()
    std::vector<std::int64_t> dice; // dice that showed a face of each bin
    std::vector<double> expected;   // what fair dice would give each bin
};
FaceBins BinFaces(const FaceCounts& counts);

// The test of the face counts, a bin of faces a group, and its verdict.
FairnessTest TestFaceCounts(const FaceBins& bins);
Verdict FaceCountsVerdict(const FairnessTest& test);

struct FaceChartStatistics {
    FaceBins binned;
    FairnessTest test;
    Verdict verdict;
};
FaceChartStatistics WorkOutFaceChart(const FaceCounts& counts);

} // namespace dice
