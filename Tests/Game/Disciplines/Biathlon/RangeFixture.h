#pragma once
#include "Game/Disciplines/Biathlon/BiathlonShootingArea.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector2.h"
#include "Library/Sound/SoundEngine.h"

#include <gtest/gtest.h>

// A range ten units ahead of a camera at the origin that looks down -z (the picking ray's
// forward is the camera matrix's direction row) with a square 640 x 480 view: five targets
// side by side, the backstop behind them.
class RangeFixture : public testing::Test {
protected:
    static constexpr float DISTANCE = 10.0f;
    static constexpr float HEIGHT = 1.5f;
    static constexpr float SPACING = 0.3f;

    void SetUp() override {
        Matrix4 camera;
        camera.SetRight(Vector3(1, 0, 0));
        camera.SetUp(Vector3(0, 1, 0));
        camera.SetDir(Vector3(0, 0, -1));
        GraphicsManager* const graphics = GraphicsManager::Instance();
        graphics->SetMatrix(camera.Inverse(), MATRIXSTACK_VIEW);
        graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_PROJECTION);
        target.SetSize(640, 480);
        previousTarget = graphics->GetRenderTarget();
        graphics->SetRenderTarget(&target);
        // The pointer's coordinates are those of the frame buffer.
        Align2d::SetReferenceScreen(640.0f, 480.0f, 640.0f, 480.0f, Vector2(640.0f, 480.0f), Vector2(640.0f, 480.0f));
        for (int i = 0; i < BiathlonShootingArea::TARGET_COUNT; ++i) {
            area.targets[i].position = TargetAt(i);
        }
        Matrix4 backstop;
        backstop.SetTranslation(0.0f, HEIGHT, -DISTANCE - 0.3f);
        area.shootingAreaBox.Set(backstop, Vector3(2.0f, 1.0f, BiathlonShootingArea::BACKSTOP_DEPTH));
        SoundEngine::Instance()->Init();
        SoundEngine::Instance()->Update(1.0f);
    }
    void TearDown() override {
        SoundEngine::Instance()->Exit();
        GraphicsManager::Instance()->SetRenderTarget(previousTarget);
    }

    static Vector3 TargetAt(int i) {
        return Vector3(SPACING * static_cast<float>(i - 2), HEIGHT, -DISTANCE);
    }
    // Where a world point ahead of the camera shows on the screen.
    static Vector2 Project(const Vector3& point) {
        const float x = point.x / -point.z;
        const float y = point.y / -point.z;
        return Vector2((x + 1.0f) * 320.0f, (1.0f - y) * 240.0f);
    }
    static Vector2 OnTarget(int i) { return Project(TargetAt(i)); }
    // Between two targets, on the backstop.
    static Vector2 BetweenTargets() { return Project(Vector3(0.5f * SPACING, HEIGHT, -DISTANCE)); }
    static Vector2 AboveTheBackstop() { return Project(Vector3(0.0f, HEIGHT + 2.0f, -DISTANCE)); }

    RenderTarget target;
    RenderTarget* previousTarget = nullptr;
    BiathlonShootingArea area;
};
