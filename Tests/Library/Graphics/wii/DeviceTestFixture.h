#pragma once
#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXRecorder.h"
#include "Console/sc/SC.h"
#include "Console/vi/VI.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Tests/Library/Graphics/wii/RecordedCalls.h"

#include <gtest/gtest.h>

// A started graphics manager on the headless GL context, in the video mode the host settings
// give (a European console set to 4:3 interlaced unless a test says otherwise). The recorder
// is off at the start and cleared at the end.
class GraphicsDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        savedVi = VIGetHostSettings();
        savedSc = SCGetHostSettings();
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        if (!GXDevice::Get().Start() || !GXDevice::Get().HasGL()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
        VIHostSettings vi;
        vi.tvFormat = VI_EURGB60;
        vi.dtvStatus = 1;
        SCHostSettings sc;
        sc.aspectRatio = SC_ASPECT_RATIO_4x3;
        sc.progressiveMode = 0;
        ConfigureHost(vi, sc);
        Graphics()->SetVSync(false);
        ASSERT_TRUE(Graphics()->Init());
        started = true;
    }

    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        if (started) {
            Graphics()->Exit();
        }
        VISetHostSettings(savedVi);
        SCSetHostSettings(savedSc);
        Graphics()->SetVSync(true);
    }

    // Called before Init by tests that need another video mode: override SetUp's choice.
    virtual void ConfigureHost(const VIHostSettings& vi, const SCHostSettings& sc) {
        VISetHostSettings(vi);
        SCSetHostSettings(sc);
    }

    static GraphicsManager* Graphics() { return GraphicsManager::Instance(); }
    static RenderDevice* Device() { return GraphicsManager::Instance()->GetRenderDevice(); }

    // Clears the frame, colour and depth, through the graphics library directly, as foreign
    // code would, and tells the manager so.
    static void ClearFrame(GXColor colour = {0, 0, 64, 255}) {
        alignas(32) static u8 scratch[32];
        GXSetColorUpdate(GX_TRUE);
        GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
        GXSetCopyClear(colour, GX_MAX_Z24);
        GXCopyDisp(scratch, GX_TRUE);
        Graphics()->ForceStates();
    }

    static void Record() {
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
    }
    static size_t CountCalls(GXCall call) { return RecordedCalls::Count(call); }
    // The index of the first record of the call, or Count() when there is none.
    static size_t FindCall(GXCall call, size_t from = 0) { return RecordedCalls::First(call, from); }

private:
    VIHostSettings savedVi;
    SCHostSettings savedSc;
    bool started = false;
};
