// Ground effects and particles of a race frame: 4 riders, each with a trail (a ring of 60
// points drawn in two passes), its four snow-spray systems and a burst of 150 sparks fired
// again once it has died, plus 500 ambient flakes. One iteration updates every effect and
// submits it to the headless graphics stand-in. Counters: main_thread_ms_per_frame (the goal
// is below 0.5), update_ms_per_frame (its share spent simulating, the rest is submission),
// particlesPerFrame and heapAllocationsPerFrame (the goal is 0 in steady frames).

#include "Console/gx/GXDevice.h"
#include "Game/VisualFx/TrailFx.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Math/Math.h"
#include "Library/Math/Quaternion.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/ParticleSystem/FloatEmitterFactory.h"
#include "Library/ParticleSystem/VectorEmitterFactory.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int RIDERS = 4;
constexpr int FLAKES = 500;
constexpr float FRAME = 1.0f / 60.0f;
// Four white colour stops handed to Create, with alpha 1, 0.8, 0.5 and 0.
constexpr Color SNOW[4] = {Color(1.0f, 1.0f, 1.0f, 1.0f), Color(1.0f, 1.0f, 1.0f, 0.8f),
                           Color(1.0f, 1.0f, 1.0f, 0.5f), Color(1.0f, 1.0f, 1.0f, 0.0f)};

// Thread CPU time, not wall time, so waits do not count; e.g. 2 s and 500000 ns give 2000.5 ms.
double ThreadCpuMs() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) * 1e-6;
}

// Shared setup for every system: pool sets the particle count, and the lifetime emitter gets life
// and a quarter of it, e.g. 0.6 and 0.15 for the sprays. Each system that stores the texture adds
// a reference of its own.
void Build(FastParticleSystem& system, int pool, float life, Texture* texture) {
    system.numParticles = pool;
    system.lifeTimeEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(life, life * 0.25f));
    system.sizeEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(0.2f, 0.05f));
    system.Create(String(), String(), SNOW, 0.1f, 0.3f);
    texture->AddReference();
    system.texture = texture;
}

// One rider carving down a slope along z, swinging from side to side.
struct Rider {
    std::unique_ptr<TrailFx> trail;
    FastParticleSystem burst;
    // Lateral base position on x: riders are built 10 apart, at 0, 10, 20 and 30.
    float offset = 0.0f;

    void Build(float x, Texture* texture) {
        offset = x;
        trail = std::make_unique<TrailFx>(TrailFx::TRAILTYPE_BOARD, false);
        TrailFx::TrailSettings settings;
        settings.trailSegmentCount = 60;
        trail->SetTrailSettings(settings);
        for (int i = 0; i < TrailFx::SPRAY_COUNT; ++i) {
            // Every spray index has a left and a right system, each with rotateVelocityOS set and
            // 200 particles of life 0.6. ::Build names the free function, which the member Build
            // would otherwise hide.
            for (FastParticleSystem* spray : {trail->GetLeftSystem(i), trail->GetRightSystem(i)}) {
                spray->rotateVelocityOS = true;
                spray->velocityEmitter.Set(VectorEmitterFactory::CreateBoxEmitter(Vector3::ZERO, Vector3::ONE));
                ::Build(*spray, 200, 0.6f, texture);
            }
            for (int pose = 0; pose < TrailFx::POSE_COUNT; ++pose) {
                for (auto* poses : {trail->leftParticleSettings[i], trail->rightParticleSettings[i]}) {
                    poses[pose].emitterSpeed = 80.0f;
                    poses[pose].gravity = Vector3(0.0f, -9.81f, 0.0f);
                    // The side component is the pose index minus one, so pose 0 throws to -1 and
                    // pose 1 straight ahead at 0.
                    poses[pose].velocityPos = Vector3(pose - 1.0f, 3.0f, -1.0f);
                    poses[pose].velocitySize = Vector3::ONE;
                }
            }
            trail->particleOpacityMinSpeed[i] = 5.0f;
            trail->particleOpacityMaxSpeed[i] = 20.0f;
        }
        // The burst emits nothing on its own; Step fires it by hand.
        burst.autoGenerateParticles = false;
        burst.velocityEmitter.Set(VectorEmitterFactory::CreateSphereEmitter(Vector3::ZERO, 6.0f));
        ::Build(burst, 150, 1.0f, texture);
    }

    void Step(float time) {
        // Position is a function of time: z = 15t along the slope, y = -0.3z, and x sways 4 units
        // around offset; e.g. at t = 1 the rider is 15 along z and 4.5 down.
        const float z = 15.0f * time;
        const float x = offset + 4.0f * std::sin(time * 2.0f);
        const Vector3 here(x, -0.3f * z, z);
        // The velocity is the derivative of that path: dx/dt = 8cos(2t) from the 4sin(2t) sway,
        // dy/dt = -0.3 * 15 = -4.5, and dz/dt = 15.
        const Vector3 velocity(8.0f * std::cos(time * 2.0f), -4.5f, 15.0f);
        Vector3 facing(velocity.x, 0.0f, velocity.z);
        // Facing keeps only the horizontal part of the velocity, normalised, then turned by 0.5
        // about y.
        facing.Normalize();
        facing.RotateY(0.5f);
        trail->UpdateTrailData(0, here - Vector3(0.6f, 0.0f, 0.0f), here + Vector3(0.6f, 0.0f, 0.0f), 1.0f);
        trail->UpdateParticleData(facing, velocity, 16.0f);
        trail->SetPosition(here);
        trail->SetRotation(Quaternion(Math::MatrixFromForwardVector(facing)));
        trail->Update(FRAME);
        // Refires only once every spark has died, moving the system to the rider before creating
        // all 150.
        if (burst.activeParticles == 0) {
            burst.position = here;
            for (int i = 0; i < 150; ++i) {
                burst.CreateParticle();
            }
        }
        burst.Update(FRAME);
    }

    void Render(std::vector<RenderAble*>& transparent) {
        trail->Render();
        // clear keeps the vector's capacity, so refilling it each frame reuses the storage
        // reserved by the caller.
        transparent.clear();
        trail->FillTransparentObjects(transparent);
        for (RenderAble* spray : transparent) {
            spray->Render();
        }
        burst.Render();
    }

    int Particles() const {
        int count = burst.activeParticles;
        for (int i = 0; i < TrailFx::SPRAY_COUNT; ++i) {
            count += trail->GetLeftSystem(i)->activeParticles + trail->GetRightSystem(i)->activeParticles;
        }
        return count;
    }
};

void BM_ParticleRaceFrame(benchmark::State& state) {
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    // Without a GL context nothing can be submitted, so the case reports an error instead of
    // running.
    if (!GXDevice::Get().Start() || !GXDevice::Get().HasGL()) {
        state.SkipWithError("no GL context can be made here");
        return;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->SetVSync(false);
    graphics->Init();
    TextureManager::Instance()->Init();
    Texture* const texture = TextureManager::Instance()->LoadMissingTexture();
    {
        // The scope destroys the riders and the flakes before the texture reference is removed and
        // the texture and graphics managers exit.
        std::vector<std::unique_ptr<Rider>> riders;
        for (int r = 0; r < RIDERS; ++r) {
            riders.push_back(std::make_unique<Rider>());
            riders.back()->Build(10.0f * r, texture);
        }
        FastParticleSystem flakes;
        flakes.positionEmitter.Set(
            VectorEmitterFactory::CreateBoxEmitter(Vector3(0.0f, 20.0f, 30.0f), Vector3(40.0f, 10.0f, 40.0f)));
        flakes.velocityEmitter.Set(VectorEmitterFactory::CreateBoxEmitter(Vector3(0.0f, -1.0f, 0.0f), Vector3::ONE));
        flakes.gravity = Vector3::ZERO;
        flakes.emitterSpeed = 100.0f;
        Build(flakes, FLAKES, 5.0f, texture);
        std::vector<RenderAble*> transparent;
        transparent.reserve(8);

        float time = 0.0f;
        double updateMs = 0.0;
        // One frame: all simulation first, added into updateMs, then submission between
        // BeginRender and EndRender. time advances by FRAME each call.
        const auto frame = [&] {
            time += FRAME;
            const double start = ThreadCpuMs();
            for (auto& rider : riders) {
                rider->Step(time);
            }
            flakes.Update(FRAME);
            updateMs += ThreadCpuMs() - start;
            graphics->BeginRender();
            for (auto& rider : riders) {
                rider->Render(transparent);
            }
            flakes.Render();
            graphics->EndRender();
        };
        // Every pool at its steady fill.
        for (int i = 0; i < 360; ++i) {
            // 360 frames are 6 s of simulated time, longer than the flakes' 5 s base lifetime, so
            // pools have gone through emission and expiry before measuring.
            frame();
        }
        double mainMs = 0.0;
        double particles = 0.0;
        // Reset so that update_ms_per_frame covers only the measured frames; the frame lambda
        // keeps adding to it.
        updateMs = 0.0;
        const u64 allocationsBefore = GetHeapAllocationCount();
        for (auto _ : state) {
            // mainMs wraps the whole frame, so update_ms_per_frame is the part of this spent
            // simulating.
            const double start = ThreadCpuMs();
            frame();
            mainMs += ThreadCpuMs() - start;
            // Active particles are summed after each frame and averaged by kAvgIterations.
            int count = flakes.activeParticles;
            for (auto& rider : riders) {
                count += rider->Particles();
            }
            particles += count;
        }
        state.counters["heapAllocationsPerFrame"] = benchmark::Counter(
            static_cast<double>(GetHeapAllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
        state.counters["main_thread_ms_per_frame"] = benchmark::Counter(mainMs, benchmark::Counter::kAvgIterations);
        state.counters["update_ms_per_frame"] = benchmark::Counter(updateMs, benchmark::Counter::kAvgIterations);
        state.counters["particlesPerFrame"] = benchmark::Counter(particles, benchmark::Counter::kAvgIterations);
        // Synchronises with the graphics side before the systems submitted in these frames are
        // destroyed at the end of the scope.
        graphics->Sync();
    }
    texture->RemoveReference();
    TextureManager::Instance()->Exit();
    graphics->Exit();
}
BENCHMARK(BM_ParticleRaceFrame)->Unit(benchmark::kMillisecond);

}  // namespace
