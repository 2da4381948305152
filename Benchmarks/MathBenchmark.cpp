/*
 * Times the math library on fixed, seeded inputs. Random rotation-and-translation matrices are
 * multiplied in pairs, once by the library's product and once by a plain triple loop, and one of
 * them transforms a batch of points. A fixed camera frustum is tested against seeded boxes and
 * against the spheres that enclose those same boxes. All data is built before timing, and each
 * benchmark reports items processed per pass.
 */
#include "Library/Math/AABB.h"
#include "Library/Math/Frustum.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Sphere.h"
#include "Library/Math/Vector3.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

// Products and transforms over batches, so the figures measure throughput rather than one
// dependent chain; the frustum tests run over the 10,000 volumes a crowded level culls.

namespace {

constexpr int MATRIX_BATCH = 1024;
constexpr int VOLUME_BATCH = 10000;

// The seed fixes the sequence: seeds 1 and 2 give the two operand batches and seed 3 the matrix
// for points. Angles of ±3 radians cover nearly a full turn.
std::vector<Matrix4> RandomMatrices(int count, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> angle(-3.0f, 3.0f);
    std::uniform_real_distribution<float> offset(-50.0f, 50.0f);
    std::vector<Matrix4> matrices;
    for (int i = 0; i < count; ++i) {
        Matrix4 m;
        m.SetRotation(Matrix3::CreateRotationX(angle(generator)) * Matrix3::CreateRotationY(angle(generator)));
        m.SetTranslation(offset(generator), offset(generator), offset(generator));
        matrices.push_back(m);
    }
    return matrices;
}

// The textbook triple loop, as the reference for the matrix product.
void MultiplyScalarLoop(const Matrix4& a, const Matrix4& b, Matrix4& result) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // Reads entry as row-major 4 x 4. For row 1, col 2, a.entry[4..7] is paired with
                // b.entry[2], [6], [10] and [14].
                sum += a.entry[row * 4 + k] * b.entry[k * 4 + col];
            }
            result.entry[row * 4 + col] = sum;
        }
    }
}

Frustum CameraFrustum() {
    Matrix4 view;
    // The camera stands at height 10 looking along +z. The 300-unit far plane reaches the edge of
    // the ±300 scatter of boxes.
    view.BuildLookAt(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, 0.0f, 100.0f), Vector3::Y_AXIS);
    Matrix4 projection;
    projection.BuildPerspective(1.0f, 16.0f / 9.0f, 0.5f, 300.0f, true);
    Frustum frustum;
    frustum.FromMatrix4(view * projection);
    frustum.Normalize();
    return frustum;
}

// Volumes scattered around the camera: some inside, some crossing, most outside.
std::vector<AABB> RandomBoxes() {
    std::mt19937 generator(11);
    std::uniform_real_distribution<float> position(-300.0f, 300.0f);
    std::uniform_real_distribution<float> size(0.5f, 20.0f);
    std::vector<AABB> boxes;
    for (int i = 0; i < VOLUME_BATCH; ++i) {
        // Height is scaled by 0.1, so lows span only ±30 vertically while x and z span ±300. That
        // spread is wider than the frustum, so most boxes fall outside it.
        const Vector3 low(position(generator), position(generator) * 0.1f, position(generator));
        boxes.emplace_back(low, low + Vector3(size(generator), size(generator), size(generator)));
    }
    return boxes;
}

std::vector<Sphere> RandomSpheres() {
    std::vector<Sphere> spheres;
    // RandomBoxes reseeds with 11, so each sphere encloses exactly the box of the same index in
    // the AABB test.
    for (const AABB& box : RandomBoxes()) {
        spheres.push_back(box.GetEnclosingSphere());
    }
    return spheres;
}

void BM_Matrix4Multiply(benchmark::State& state) {
    const std::vector<Matrix4> a = RandomMatrices(MATRIX_BATCH, 1);
    const std::vector<Matrix4> b = RandomMatrices(MATRIX_BATCH, 2);
    std::vector<Matrix4> result(MATRIX_BATCH);
    for (auto _ : state) {
        for (int i = 0; i < MATRIX_BATCH; ++i) {
            result[i] = a[i] * b[i];
        }
        // Keeping the pointer and clobbering memory stops the compiler from dropping the stores to
        // result.
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    // One item is one matrix product, so the rate is products per second.
    state.SetItemsProcessed(state.iterations() * MATRIX_BATCH);
}
BENCHMARK(BM_Matrix4Multiply);

void BM_Matrix4MultiplyScalarLoop(benchmark::State& state) {
    const std::vector<Matrix4> a = RandomMatrices(MATRIX_BATCH, 1);
    const std::vector<Matrix4> b = RandomMatrices(MATRIX_BATCH, 2);
    std::vector<Matrix4> result(MATRIX_BATCH);
    for (auto _ : state) {
        for (int i = 0; i < MATRIX_BATCH; ++i) {
            MultiplyScalarLoop(a[i], b[i], result[i]);
        }
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MATRIX_BATCH);
}
BENCHMARK(BM_Matrix4MultiplyScalarLoop);

void BM_VectorTimesMatrix(benchmark::State& state) {
    const Matrix4 m = RandomMatrices(1, 3)[0];
    std::vector<Vector3> points(VOLUME_BATCH);
    for (int i = 0; i < VOLUME_BATCH; ++i) {
        // Points are deterministic; for example, i = 10 gives (10, 3, -10).
        points[i].Set(static_cast<float>(i), static_cast<float>(i % 7), static_cast<float>(-i));
    }
    std::vector<Vector3> result(VOLUME_BATCH);
    for (auto _ : state) {
        for (int i = 0; i < VOLUME_BATCH; ++i) {
            result[i] = m * points[i];
        }
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * VOLUME_BATCH);
}
BENCHMARK(BM_VectorTimesMatrix);

void BM_FrustumCullAABB(benchmark::State& state) {
    const Frustum frustum = CameraFrustum();
    const std::vector<AABB> boxes = RandomBoxes();
    int visible = 0;
    for (auto _ : state) {
        // Reset on every pass, so the counter reports one pass's count rather than a running
        // total.
        visible = 0;
        for (const AABB& box : boxes) {
            // Boxes that cross a plane count as visible; only INTERSECT_OUTSIDE is excluded.
            visible += frustum.Intersects(box) != INTERSECT_OUTSIDE ? 1 : 0;
        }
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
    state.SetItemsProcessed(state.iterations() * VOLUME_BATCH);
}
BENCHMARK(BM_FrustumCullAABB)->Unit(benchmark::kMicrosecond);

void BM_FrustumCullSphere(benchmark::State& state) {
    const Frustum frustum = CameraFrustum();
    const std::vector<Sphere> spheres = RandomSpheres();
    int visible = 0;
    for (auto _ : state) {
        visible = 0;
        for (const Sphere& sphere : spheres) {
            // Same rule as for boxes: only spheres wholly outside are left out of visible.
            visible += frustum.Intersects(sphere) != INTERSECT_OUTSIDE ? 1 : 0;
        }
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
    state.SetItemsProcessed(state.iterations() * VOLUME_BATCH);
}
BENCHMARK(BM_FrustumCullSphere)->Unit(benchmark::kMicrosecond);

}  // namespace
