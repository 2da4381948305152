#include "Library/Math/RoundedNonuniformSpline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

// The closest point on a course line of 200 nodes (a winding descent about 1,000 units long),
// asked for positions near the line as a rider's position is every frame.

namespace {

constexpr int NODES = 200;
constexpr int QUERIES = 256;

void BM_SplineClosestPoint(benchmark::State& state) {
    RoundedNonuniformSpline spline;
    for (int i = 0; i < NODES; ++i) {
        spline.AddNode(Vector3(20.0f * std::sin(i * 0.3f), -0.5f * i, 5.0f * i));
    }
    spline.RecomputeDistances();
    spline.BuildSpline();
    std::mt19937 generator(11);
    std::uniform_real_distribution<float> along(0.0f, 1.0f);
    std::uniform_real_distribution<float> aside(-8.0f, 8.0f);
    std::vector<Vector3> positions;
    for (int i = 0; i < QUERIES; ++i) {
        positions.push_back(spline.GetPosition(along(generator)) + Vector3(aside(generator), 1.0f, aside(generator)));
    }
    int next = 0;
    float sum = 0.0f;
    for (auto _ : state) {
        sum += spline.GetClosestPointOnSpline(positions[next]);
        next = (next + 1) % QUERIES;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SplineClosestPoint);

}  // namespace
