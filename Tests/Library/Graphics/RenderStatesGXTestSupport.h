#pragma once
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXRecorder.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStateTemplate.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/RenderStatesSetter.h"
#include "Library/Graphics/wii/RenderDevice.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// The render states against the graphics library's recording mode: each test starts from the
// defaults on an initialised graphics manager (headless) and sees exactly the calls its own
// flushes made.
class RenderStatesGXTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        GraphicsManager* graphics = GraphicsManager::Instance();
        startedHere = !graphics->IsInitialized();
        if (startedHere) {
            GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
            graphics->Init();
        }
    }
    // A manager this suite started goes down with it: the next suite of the program may set
    // up another video mode.
    static void TearDownTestSuite() {
        if (startedHere) {
            GraphicsManager::Instance()->Exit();
            startedHere = false;
        }
    }

    void SetUp() override {
        if (GraphicsManager::Instance()->GetRenderDevice() == nullptr) {
            GTEST_SKIP() << "the graphics manager could not be started here";
        }
        StatesCache::InitDefaults();
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
    }
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        StatesCache::InitDefaults();
    }

    static RenderDevice& Device() { return *GraphicsManager::Instance()->GetRenderDevice(); }

    static inline bool startedHere = false;

    // Every call recorded so far, for failure messages.
    static std::string Log() {
        std::string text;
        for (size_t i = 0; i < GXRecorder::Count(); ++i) {
            text += GXRecorder::Describe(i) + "\n";
        }
        return text;
    }

    static size_t CountOf(GXCall call) {
        size_t n = 0;
        for (size_t i = 0; i < GXRecorder::Count(); ++i) {
            n += GXRecorder::CallAt(i) == call ? 1 : 0;
        }
        return n;
    }

    // How many records are this call with exactly these arguments.
    static size_t CountOf(GXCall call, std::initializer_list<GXRecordArg> args) {
        size_t n = 0;
        for (size_t i = 0; i < GXRecorder::Count(); ++i) {
            n += GXRecorder::Matches(i, call, args) ? 1 : 0;
        }
        return n;
    }

    // The arguments of the last record of the call whose first argument is `first` (a stage),
    // or an empty list when there is none.
    static std::vector<GXRecordArg> LastFor(GXCall call, int64_t first) {
        for (size_t i = GXRecorder::Count(); i-- > 0;) {
            if (GXRecorder::CallAt(i) != call) {
                continue;
            }
            const auto args = GXRecorder::ArgsAt(i);
            if (!args.empty() && args[0].Int() == first) {
                return std::vector<GXRecordArg>(args.begin(), args.end());
            }
        }
        return {};
    }

    // Flushes with the recorder cleared first, so the log holds this flush alone.
    static void Flush() {
        GXRecorder::Clear();
        StatesCache::Flush();
    }
};
