#pragma once
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXRecorder.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/TextureManager.h"
#include "Tests/Console/gx/HeadlessGXTest.h"

// The graphics manager and the texture manager brought up on the headless device for each
// test, and taken down after every queued draw is done.
class HeadlessRendererTest : public HeadlessGXTest {
protected:
    void SetUp() override {
        HeadlessGXTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        ASSERT_TRUE(GraphicsManager::Instance()->Init());
        TextureManager::Instance()->Init();
        started = true;
    }
    void TearDown() override {
        if (started) {
            GraphicsManager::Instance()->Sync();
            TextureManager::Instance()->Exit();
            GraphicsManager::Instance()->Exit();
        }
        HeadlessGXTest::TearDown();
    }

    bool started = false;
};

// The same with the 2D renderer started and the GX recorder empty and off between captures.
class HeadlessRender2dTest : public HeadlessRendererTest {
protected:
    void SetUp() override {
        HeadlessRendererTest::SetUp();
        if (!started) {
            return;
        }
        Render2d::Instance()->Init();
        GXRecorder::Clear();
    }
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        if (started) {
            Render2d::Instance()->Exit();
        }
        HeadlessRendererTest::TearDown();
    }
};
