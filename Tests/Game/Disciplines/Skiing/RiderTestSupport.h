#pragma once
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"
#include "Game/Disciplines/Skiing/FixedStepLoop.h"
#include "Game/Disciplines/Skiing/Logics/BaseLogic.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "Tests/Game/World/LevelDisc.h"

#include <gtest/gtest.h>

#include <memory>

// A rider without model or animations: its states change as the controller asks, nothing
// chains them onwards.
class TestRider : public SkiingBaseCharacter {
public:
    ~TestRider() override = default;
};

class TestLogic : public BaseLogic {
public:
    TestLogic() : BaseLogic(nullptr) {}
    SkiingBaseCharacter* CreateCharacter() override { return new TestRider(); }
};

// The race's actions as the test sets them; every other action is left to other mappers.
class ScriptedMapper : public InputMapper {
public:
    static constexpr int FIRST_ACTION = SkiingInputMapper::ACTION_A_PRESSED;
    static constexpr int LAST_ACTION = SkiingInputMapper::ACTION_POWER_START;

    float ReadInput(int input, int) override {
        return input >= FIRST_ACTION && input <= LAST_ACTION ? values[input - FIRST_ACTION] : NOT_FOUND;
    }
    void Update(float) override {}
    void Set(int action, float value) { values[action - FIRST_ACTION] = value; }

private:
    float values[LAST_ACTION - FIRST_ACTION + 1] = {};
};

// An inclined plane falling towards -Z (y = grade · z) from z = -length to +length, 2·halfWidth
// wide, as the level's collision mesh.
inline ColbinWriter InclinedPlane(float grade, float length, float halfWidth) {
    ColbinWriter writer;
    writer.AddVertex(-halfWidth, -grade * length, -length);
    writer.AddVertex(-halfWidth, grade * length, length);
    writer.AddVertex(halfWidth, grade * length, length);
    writer.AddVertex(halfWidth, -grade * length, -length);
    writer.AddTriangle(0, 1, 2);
    writer.AddTriangle(0, 2, 3);
    writer.models.push_back({"slope", 0, 1});
    return writer;
}

// A rider controller on an inclined plane, steered by a scripted mapper, in a skiing event;
// the world, the input and the event are as before afterwards.
class SlopeFixture : public testing::Test {
protected:
    static constexpr float GRADE = 0.25f;
    static constexpr float LENGTH = 200.0f;
    static constexpr float HALF_WIDTH = 20.0f;
    static constexpr const char* MESH_ON_DISC = "wii/Levels/Slope/slope.colbin";

    void SetUp() override {
        disc.PutMesh(MESH_ON_DISC, InclinedPlane(GRADE, LENGTH, HALF_WIDTH));
        level = std::make_unique<Level>();
        level->commonFile = "<CP>/Levels/Slope/slope.obj";
        level->OnCollisionFileChanged();
        level->LoadCollision();
        ASSERT_NE(level->GetCollisionMesh(), nullptr);
        World::Instance()->activeLevel = level.get();
        InputController::Instance()->RegisterInputMapper(&mapper);
        SetEvent(DISCIPLINE_SKIING, SKIING_SLALOM);
        controller = std::make_unique<SkiingCharacterController>(&logic, &skiingSettings);
        controller->contactPointOffsets[0] = Vector3(0.0f, 0.0f, -0.5f);
        controller->contactPointOffsets[1] = Vector3(0.0f, 0.0f, 0.5f);
    }

    void TearDown() override {
        controller.reset();
        EventLogic::Instance()->SetCurrentEvent(previousEvent);
        InputController::Instance()->UnregisterInputMapper(&mapper);
        World::Instance()->activeLevel = nullptr;
        level.reset();
    }

    void SetEvent(DisciplineType discipline, CompetitionType competition) {
        event = DisciplineEvent(discipline, competition, 1, "Slope");
        EventLogic::Instance()->SetCurrentEvent(&event);
    }

    // The rider at the top, facing down the slope, riding and steerable.
    void StartRiding(const Vector3& start = Vector3(0.0f, 0.0f, 150.0f)) {
        controller->ResetController(Vector3(start.x, GRADE * start.z, start.z), 0.0f);
        controller->steeringEnabled = true;
        controller->accelerationEnabled = true;
        controller->character->state = SkiingBaseCharacter::STATE_DRIVE;
    }

    // A frame: its physics steps, then the frame update.
    void RunFrame(float frameTime) {
        FixedStepLoop::Run(physicsTime, frameTime, [this](float step) { controller->UpdatePhysicsStep(step); });
        controller->Update(frameTime);
    }
    void RunSeconds(float seconds, float frameTime = 0.01f) {
        const int frames = static_cast<int>(seconds / frameTime + 0.5f);
        for (int i = 0; i < frames; ++i) {
            RunFrame(frameTime);
        }
    }

    LevelDisc disc;
    std::unique_ptr<Level> level;
    ScriptedMapper mapper;
    DisciplineEvent event;
    DisciplineEvent* previousEvent = EventLogic::Instance()->GetCurrentEvent();
    TestLogic logic;
    SkiingSettings skiingSettings;
    std::unique_ptr<SkiingCharacterController> controller;
    float physicsTime = 0.0f;
};
