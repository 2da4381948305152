#pragma once
#include "Console/gx/GXDevice.h"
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
