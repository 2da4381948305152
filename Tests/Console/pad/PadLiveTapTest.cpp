#include "Console/pad/KPAD.h"
#include "Console/pad/PadHost.h"
#include "Console/pad/PadLiveSource.h"
#include "Console/pad/PadTyping.h"
#include "Console/pad/WPAD.h"
#include "Tests/Console/pad/HeldKeys.h"
#include "Tests/Console/pad/VirtualPad.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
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

    static KPADStatus Frame() {
        KPADStatus samples[KPAD_MAX_READ_BUFS] = {};
        u32 type = 0;
        WPADProbe(0, &type);
        KPADRead(0, samples, KPAD_MAX_READ_BUFS);
        return samples[0];
    }
    static u32 Hold() { return Frame().hold; }
    // The remote jerked upwards in this frame: the swing's burst.
    static bool Jerked() { return Frame().acc.y > JERK_G; }

    static constexpr f32 JERK_G = 1.5f;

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

// The mouse's buttons as the test holds them.
u32& MouseButtonsHeld() {
    static u32 buttons = 0;
    return buttons;
}

// A button held over a frame, let go and pressed again before the next one: the game saw one
// long hold, and a second press (a second shot, a second power-start try) was lost. Now the
// frame after shows it let go and the one after that held, also when it was let go once more
// before that frame came.
TEST_F(PadTapTest, AButtonLetGoAndPressedAgainBetweenTwoFramesIsPressedTwice) {
    source.SetMouseQuery([] {
        PadLiveSource::Mouse mouse;
        mouse.buttons = MouseButtonsHeld();
        return mouse;
    });
    VirtualPad pad;
    ASSERT_TRUE(pad.IsValid()) << SDL_GetError();
    // The first frame opens the pad.
    EXPECT_EQ(Hold(), 0u);
    const Tap presses[] = {
        {"Return",
         [](bool down) {
             if (down) {
                 HeldKeys::Get().insert(SDLK_RETURN);
             } else {
                 HeldKeys::Get().erase(SDLK_RETURN);
             }
             PushKey(down ? SDL_KEYDOWN : SDL_KEYUP, SDLK_RETURN);
         },
         KPAD_BUTTON_A},
        {"right button",
         [](bool down) {
             MouseButtonsHeld() = down ? SDL_BUTTON(SDL_BUTTON_RIGHT) : 0u;
             PushClick(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
         },
         KPAD_BUTTON_B},
        {"pad's X",
         [&pad](bool down) {
             pad.Button(SDL_CONTROLLER_BUTTON_X, down);
             SDL_PumpEvents();
         },
         KPAD_BUTTON_1},
    };
    for (const Tap& again : presses) {
        SCOPED_TRACE(again.name);
        again.press(true);
        EXPECT_EQ(Hold(), again.bit);
        EXPECT_EQ(Hold(), again.bit);
        again.press(false);
        again.press(true);
        EXPECT_EQ(Hold(), 0u);
        EXPECT_EQ(Hold(), again.bit);
        // Held on, it is one press.
        EXPECT_EQ(Hold(), again.bit);
        again.press(false);
        again.press(true);
        again.press(false);
        EXPECT_EQ(Hold(), 0u);
        EXPECT_EQ(Hold(), again.bit);
        EXPECT_EQ(Hold(), 0u);
    }
}

// A slow frame (the game runs at a tenth of a second a frame on a weak machine) can hold two or
// more whole taps of one button: a sprint's, a shake's. Each shows as a press of its own, the
// first in the next frame and each further one after a frame let go, up to the count a frame
// keeps; none waits behind a first press.
TEST_F(PadTapTest, EveryTapOfManyBetweenTwoFramesIsAPressOfItsOwn) {
    VirtualPad pad;
    ASSERT_TRUE(pad.IsValid()) << SDL_GetError();
    // The first frame opens the pad.
    EXPECT_EQ(Hold(), 0u);
    const Tap taps[] = {
        {"Return", [](bool down) { PushKey(down ? SDL_KEYDOWN : SDL_KEYUP, SDLK_RETURN); }, KPAD_BUTTON_A},
        {"right button",
         [](bool down) { PushClick(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT); },
         KPAD_BUTTON_B},
        {"pad's Y",
         [&pad](bool down) {
             pad.Button(SDL_CONTROLLER_BUTTON_Y, down);
             SDL_PumpEvents();
         },
         KPAD_BUTTON_2},
    };
    for (const Tap& tap : taps) {
        for (const int count : {2, 3, PadPressLatch::MAX_PRESSES + 3}) {
            SCOPED_TRACE(std::string(tap.name) + " tapped " + std::to_string(count) + " times");
            for (int i = 0; i < count; ++i) {
                tap.press(true);
                tap.press(false);
            }
            EXPECT_EQ(Hold(), tap.bit) << "the first press at once";
            int presses = 1;
            bool shown = true;
            for (int frame = 0; frame < 4 * count; ++frame) {
                const bool held = Hold() == tap.bit;
                presses += held && !shown ? 1 : 0;
                shown = held;
            }
            EXPECT_FALSE(shown);
            EXPECT_EQ(presses, std::min(count, PadPressLatch::MAX_PRESSES));
        }
    }
}

// The swing key tapped twice in a slow frame jerks the remote twice: the second jerk starts
// while the first is still on, and the remote stays jerked for longer.
TEST_F(PadTapTest, TheSwingTappedTwiceBetweenTwoFramesJerksTwice) {
    int jerkedFrames[2] = {};
    for (int taps = 1; taps <= 2; ++taps) {
        for (int i = 0; i < taps; ++i) {
            PushKey(SDL_KEYDOWN, SDLK_SPACE);
            PushKey(SDL_KEYUP, SDLK_SPACE);
        }
        for (int frame = 0; frame < 12; ++frame) {
            jerkedFrames[taps - 1] += Jerked() ? 1 : 0;
        }
    }
    EXPECT_GT(jerkedFrames[0], 0);
    EXPECT_GT(jerkedFrames[1], jerkedFrames[0]);
}

// The remote's tilt a frame: '<' left, '>' right, '.' upright.
char TiltSeen(const KPADStatus& status) {
    return status.acc.z > 0.5f ? '<' : status.acc.z < -0.5f ? '>' : '.';
}

// A skier's rhythm at a slow frame: both tilt keys tapped in turn between two frames tilt the
// remote each way, a frame each, in the order they were tapped; held together they would have
// cancelled out and no turn came. A tap the other way while one is held shows for its frame.
TEST_F(PadTapTest, TiltKeysTappedInTurnBetweenTwoFramesTiltEachWayInTheirOrder) {
    const auto tap = [](SDL_Keycode key) {
        PushKey(SDL_KEYDOWN, key);
        PushKey(SDL_KEYUP, key);
    };
    const auto tilts = [](int frames) {
        std::string seen;
        for (int frame = 0; frame < frames; ++frame) {
            seen += TiltSeen(Frame());
        }
        return seen;
    };
    tap(SDLK_q);
    tap(SDLK_e);
    EXPECT_EQ(tilts(3), "<>.");
    tap(SDLK_e);
    tap(SDLK_q);
    tap(SDLK_e);
    EXPECT_EQ(tilts(4), "><>.");
    HeldKeys::Get().insert(SDLK_q);
    PushKey(SDL_KEYDOWN, SDLK_q);
    EXPECT_EQ(tilts(1), "<");
    tap(SDLK_e);
    EXPECT_EQ(tilts(3), "><<");
    HeldKeys::Get().clear();
}

// The window's pump runs on its own thread: a press can come while a frame reads the remote,
// its event after the key's state. The state is read before the latch is taken, so such a
// press is one press, held from that frame on, never a second one in the next frame.
TEST_F(PadTapTest, APressThatComesWhileTheFrameReadsTheKeysIsOnePress) {
    source.SetKeyQuery([](s32 key) {
        if (key == SDLK_RETURN && HeldKeys::Get().count(SDLK_RETURN) == 0) {
            HeldKeys::Get().insert(SDLK_RETURN);
            PushKey(SDL_KEYDOWN, SDLK_RETURN);
        }
        return HeldKeys::Query(key);
    });
    std::string held;
    for (int frame = 0; frame < 3; ++frame) {
        held += Hold() == KPAD_BUTTON_A ? 'A' : '.';
    }
    EXPECT_EQ(held, "AAA");
    HeldKeys::Get().clear();
}

// The swing is the pad's right stick click: one clicked between two frames jerks the remote as
// a held one does (a jump, a stroke of the sweep); the click only counted while held at a frame.
TEST_F(PadTapTest, APadsStickClickBetweenTwoFramesSwings) {
    VirtualPad pad;
    ASSERT_TRUE(pad.IsValid()) << SDL_GetError();
    EXPECT_FALSE(Jerked());
    pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
    SDL_PumpEvents();
    pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK, false);
    SDL_PumpEvents();
    EXPECT_TRUE(Jerked());
}

// The swing key held long (the remote swung back and still), let go and pressed again between
// two frames: the remote is jerked again, as a shake of quick taps asks.
TEST_F(PadTapTest, TheSwingKeyPressedAgainBetweenTwoFramesSwingsAgain) {
    HeldKeys::Get().insert(SDLK_SPACE);
    PushKey(SDL_KEYDOWN, SDLK_SPACE);
    bool jerks[12] = {};
    for (bool& jerk : jerks) {
        jerk = Jerked();
    }
    EXPECT_TRUE(jerks[0]);
    EXPECT_FALSE(jerks[11]);
    PushKey(SDL_KEYUP, SDLK_SPACE);
    PushKey(SDL_KEYDOWN, SDLK_SPACE);
    bool again = false;
    for (int frame = 0; frame < 3; ++frame) {
        again = Jerked() || again;
    }
    EXPECT_TRUE(again);
    HeldKeys::Get().clear();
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
