#include "HeadlessGXTest.h"
#include "Console/gx/DCache.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXDraw.h"
#include "Console/gx/GXTexObj.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <gtest/gtest.h>

namespace {

// The draws set only the GL state that differs from the draw before and reset nothing after
// themselves: work outside the draws (copies, clears, read-backs, the tests' own GL) must still
// find GL as it expects it, and draws after that work must not trust what they set before it.
class GXGLStateTest : public PassThroughGXTest {
protected:
    void TearDown() override {
        GXSetColorUpdate(GX_TRUE);
        GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
        GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);
        GXSetScissor(0, 0, 640, 480);
    }


    // Runs GL work of the test's own on the render thread, in order with the draws.
    template <class Work>
    static void OnRenderThread(Work&& work) {
        GXDevice::Get().Thread().Enqueue(std::forward<Work>(work));
        GXDevice::Get().Thread().Sync();
    }
};

TEST_F(GXGLStateTest, OtherWorkFindsGLsDefaultsAfterADraw) {
    GXSetScissor(10, 10, 20, 20);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_COPY);
    GXSetColorUpdate(GX_FALSE);
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_FALSE);
    ScreenQuad({255, 0, 0, 255});
    GLboolean scissor = GL_TRUE;
    GLboolean blend = GL_TRUE;
    GLboolean logic = GL_TRUE;
    GLboolean colourMask[4] = {};
    GLboolean depthMask = GL_FALSE;
    GLint vertexArray = -1;
    OnRenderThread([&] {
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        blend = glIsEnabled(GL_BLEND);
        logic = glIsEnabled(GL_COLOR_LOGIC_OP);
        glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    });
    EXPECT_EQ(scissor, GL_FALSE);
    EXPECT_EQ(blend, GL_FALSE);
    EXPECT_EQ(logic, GL_FALSE);
    for (GLboolean channel : colourMask) {
        EXPECT_EQ(channel, GL_TRUE);
    }
    EXPECT_EQ(depthMask, GL_TRUE);
    EXPECT_EQ(vertexArray, 0);
}

// The same state drawn again after other work changed GL behind the draws' back.
TEST_F(GXGLStateTest, DrawAfterOtherWorkSetsItsStateAgain) {
    ScreenQuad({255, 0, 0, 255});
    OnRenderThread([] {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_NEVER);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT_AND_BACK);
        glUseProgram(0);
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1, 1);
    });
    ScreenQuad({0, 255, 0, 255});
    EXPECT_EQ(PeekArgb(320, 240), 0xFF00FF00u);
    EXPECT_EQ(PeekArgb(5, 5), 0xFF00FF00u);
}

// Texture units, textures and samplers too: the map is bound again after other work bound
// something else in its place.
TEST_F(GXGLStateTest, DrawAfterOtherWorkBindsItsTextureAgain) {
    alignas(32) static u8 texels[32];
    for (u8& texel : texels) {
        texel = 0x80;
    }
    DCFlushRange(texels, sizeof(texels));
    GXTexObj texture;
    GXInitTexObj(&texture, texels, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXLoadTexObj(&texture, GX_TEXMAP0);
    GXSetNumTexGens(1);
    GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_POS, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
    ScreenQuad({255, 255, 255, 255});
    ASSERT_EQ(PeekArgb(320, 240), 0xFF808080u);
    ClearEfb({0, 0, 0, 0});
    OnRenderThread([] {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindSampler(0, 0);
        glActiveTexture(GL_TEXTURE5);
    });
    ScreenQuad({255, 255, 255, 255});
    EXPECT_EQ(PeekArgb(320, 240), 0xFF808080u);
}

}  // namespace
