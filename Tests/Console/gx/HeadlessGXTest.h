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
};
