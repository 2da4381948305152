// One slope rider's physics for a frame at 60 frames a second on the sample disc's level: the
// fixed-step loop's six whole steps and its rest step, each with its two downward terrain
// rays, steering and full acceleration. Goal: under 0.1 ms per rider and frame.
//
// BM_RiderPhysicsFrame: the frame's steps only (the frame update with the character's
// animation is not counted). Counters: steps_per_frame (must be 7); crashes, rider crashes
// over the run (must be 0: the rider stays on the terrain, and is put back at the top before
// it reaches the bottom).

#include "Benchmarks/SampleLevelDisc.h"
#include "Console/dvd/DVD.h"
#include "Console/gx/GXDevice.h"
#include "Game/Disciplines/Skiing/FixedStepLoop.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Math/Math.h"
#include "Tools/LevelDemo/LevelFlight.h"
#include "Tools/SampleDisc/SampleLevelModel.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float FRAME_TIME = 1.0f / 60.0f;
// The run starts near the top of the slope, which falls along +z, and ends before its foot.
constexpr float START_Z = -50.0f;
constexpr float END_Z = 50.0f;

void PutAtTop(SkiingCharacterController& rider) {
    rider.ResetController(Vector3(0.0f, SampleLevelModel::Height(0.0f, START_Z), START_Z), Math::PI);
    rider.steeringEnabled = true;
    rider.accelerationEnabled = true;
    rider.character->state = SkiingBaseCharacter::STATE_DRIVE;
}

void BM_RiderPhysicsFrame(benchmark::State& state) {
    DVDSetRoot(SampleLevelDisc::Get().Root().c_str());
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    GraphicsManager::Instance()->Init();
    {
        LevelFlight flight;
        if (!flight.Build(1)) {
            state.SkipWithError("the sample level did not load");
        } else {
            SkiingSettings settings;
            SkiingCharacterController rider(nullptr, &settings);
            rider.contactPointOffsets[0] = Vector3(0.0f, 0.0f, -0.6f);
            rider.contactPointOffsets[1] = Vector3(0.0f, 0.0f, 0.6f);
            PutAtTop(rider);
            float physicsTime = 0.0f;
            int steps = 0;
            int crashes = 0;
            const auto step = [&rider](float stepTime) { rider.UpdatePhysicsStep(stepTime); };
            for (auto _ : state) {
                steps = FixedStepLoop::Run(physicsTime, FRAME_TIME, step);
                if (rider.character->state == SkiingBaseCharacter::STATE_CRASH || rider.position.z > END_Z) {
                    crashes += rider.character->state == SkiingBaseCharacter::STATE_CRASH ? 1 : 0;
                    PutAtTop(rider);
                }
                // The frame update's share that the steps read back: the speed sample.
                rider.timeStepSum = 0.0f;
                rider.velocitySum = Vector3::ZERO;
            }
            state.counters["steps_per_frame"] = steps;
            state.counters["crashes"] = crashes;
        }
        flight.Release();
    }
    GraphicsManager::Instance()->Exit();
    DVDSetRoot(nullptr);
}
BENCHMARK(BM_RiderPhysicsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
