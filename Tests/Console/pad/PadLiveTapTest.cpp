#include "Console/pad/KPAD.h"
#include "Console/pad/PadHost.h"
#include "Console/pad/PadLiveSource.h"
#include "Console/pad/PadTyping.h"
#include "Console/pad/WPAD.h"
#include "Tests/Console/pad/HeldKeys.h"
#include "Tests/Console/pad/VirtualPad.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace {

// A tap that begins and ends between two frames, as SDL delivers it to a slow game (at 5 fps a
// 100 ms click falls between two reads of the remotes): the key, mouse or pad state read at the
// next frame no longer holds it, only the event queue saw it.
class PadTapTest : public testing::Test {
protected:
    void SetUp() override {
        HeldKeys::Get().clear();
        PadHost::Get().Reset();
        PadTyping::Get().Reset();
        source.SetKeyQuery(HeldKeys::Query);
        ASSERT_TRUE(source.Start());
        PadHost::Get().SetSource(&source);
    }
    void TearDown() override {
        PadHost::Get().Reset();
        PadTyping::Get().Reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    static u32 Hold() {
        KPADStatus samples[KPAD_MAX_READ_BUFS] = {};
        u32 type = 0;
        WPADProbe(0, &type);
        KPADRead(0, samples, KPAD_MAX_READ_BUFS);
        return samples[0].hold;
    }

    PadLiveMapping mapping;
    PadLiveSource source{mapping};
};

void PushKey(Uint32 type, SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    event.key.keysym.mod = modifiers;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
}

void PushClick(Uint32 type, Uint8 button) {
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    SDL_PushEvent(&event);
}

struct Tap {
    const char* name;
    std::function<void(bool down)> press;
    u32 bit;
};

TEST_F(PadTapTest, AKeyOrMouseTapBetweenTwoFramesIsHeldForOneFrame) {
    const Tap taps[] = {
        {"Return", [](bool down) { PushKey(down ? SDL_KEYDOWN : SDL_KEYUP, SDLK_RETURN); }, KPAD_BUTTON_A},
        {"H", [](bool down) { PushKey(down ? SDL_KEYDOWN : SDL_KEYUP, SDLK_h); }, KPAD_BUTTON_HOME},
        {"left button",
         [](bool down) { PushClick(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT); },
         KPAD_BUTTON_A},
        {"right button",
         [](bool down) { PushClick(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT); },
         KPAD_BUTTON_B},
    };
    for (const Tap& tap : taps) {
        SCOPED_TRACE(tap.name);
        EXPECT_EQ(Hold(), 0u);
        tap.press(true);
        tap.press(false);
        EXPECT_EQ(Hold(), tap.bit);
        EXPECT_EQ(Hold(), 0u);
    }
}

TEST_F(PadTapTest, APadButtonTapBetweenTwoFramesIsHeldForOneFrame) {
    VirtualPad pad;
    ASSERT_TRUE(pad.IsValid()) << SDL_GetError();
    // The first frame opens the pad.
    EXPECT_EQ(Hold(), 0u);
    // The window's event pump reads the pad twice before the game's next frame.
    pad.Button(SDL_CONTROLLER_BUTTON_B, true);
    SDL_PumpEvents();
    pad.Button(SDL_CONTROLLER_BUTTON_B, false);
    SDL_PumpEvents();
    EXPECT_EQ(Hold(), KPAD_BUTTON_B);
    EXPECT_EQ(Hold(), 0u);
}

// While the game's on-screen keyboard asks, the keys that type go to it as characters and press
// no button (Backspace would be B and cancel the entry, Return A); once it stops asking they are
// buttons again.
TEST_F(PadTapTest, WhileTheGameAsksForTypingTheKeysTypeInsteadOfPressingButtons) {
    PadTyping& typing = PadTyping::Get();
    typing.Ask();
    HeldKeys::Get().insert(SDLK_RETURN);
    PushKey(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT);
    PushKey(SDL_KEYUP, SDLK_a);
    PushKey(SDL_KEYDOWN, SDLK_7);
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    PushKey(SDL_KEYDOWN, SDLK_UP);
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    // Up is no typing key: it still moves over the keyboard.
    EXPECT_EQ(Hold(), KPAD_BUTTON_UP);
    char typed[PadTyping::MAX_TYPED] = {};
    const s32 count = typing.Take(typed, PadTyping::MAX_TYPED);
    EXPECT_EQ(std::string(typed, static_cast<std::size_t>(count)), "A7\b\n");

    HeldKeys::Get().clear();
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    PushKey(SDL_KEYUP, SDLK_BACKSPACE);
    EXPECT_EQ(Hold(), KPAD_BUTTON_B);
    EXPECT_EQ(typing.Take(typed, PadTyping::MAX_TYPED), 0);
}

}  // namespace
