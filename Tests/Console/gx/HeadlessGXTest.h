#pragma once
#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"

#include <gtest/gtest.h>

// Every GX test starts from a freshly initialised library on the headless GL context.
class HeadlessGXTest : public testing::Test {
protected:
    void SetUp() override {
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        GXInit(nullptr, 0);
        if (!GXDevice::Get().HasGL()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
    }

    // Clears the whole EFB, colour and depth, through a display copy's clear, with every
    // update on.
    void ClearEfb(GXColor colour) {
        GXSetColorUpdate(GX_TRUE);
        GXSetAlphaUpdate(GX_TRUE);
        GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
        GXSetCopyClear(colour, GX_MAX_Z24);
        GXCopyDisp(scratch, GX_TRUE);
    }

    alignas(32) u8 scratch[32] = {};
};
