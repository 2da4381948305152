#pragma once
#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXRecorder.h"
#include "Console/sc/SC.h"
#include "Console/vi/VI.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/wii/Batch.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Tests/Library/Graphics/wii/RecordedCalls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

    // Positions alone, and a vertex unit of them holding one triangle.
    static VertexDescriptor Positions() {
        VertexDescriptor descriptor;
        descriptor.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        return descriptor;
    }
    static VertexUnit* TriangleUnit(const VertexDescriptor& descriptor) {
        VertexUnit* unit = Graphics()->CreateVertexUnit(descriptor, 3);
        const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        unit->Fill(positions, descriptor, 0, 3, LOCKFLAG_SAFE);
        return unit;
    }
    // A device index stream of 16-bit indices holding `indices`.
    static AttributeStream* IndexStream(const std::vector<uint16_t>& indices) {
        AttributeStream* stream = Graphics()->CreateIndexStream(ATTRIBUTETYPE_U16, int(indices.size()));
        const AttributeDescription hostIndices(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0);
        EXPECT_TRUE(stream->Fill(indices.data(), hostIndices, 0, int(indices.size()), LOCKFLAG_SAFE));
        return stream;
    }

    // One triangle to draw through a batch: its vertex unit, index stream and batch, destroyed
    // when the test says (a device must run then).
    struct Triangle {
        VertexDescriptor descriptor = Positions();
        VertexUnit* unit = TriangleUnit(descriptor);
        AttributeStream* indices = IndexStream({0, 1, 2});
        Batch* batch = Graphics()->CreateBatch(descriptor, indices, 0, 0, 3, 0, 1, PRIMITIVETYPE_TRIANGLELIST, true);

        void Destroy() {
            Graphics()->DestroyBatch(batch);
            indices->RemoveReference();
            delete unit;
        }
    };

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
