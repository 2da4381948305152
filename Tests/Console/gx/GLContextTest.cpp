#include "Console/gx/GLContext.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// SDL's off-screen video driver makes real windows with GL contexts without a display server,
// as the build machines have none. The driver choice is undone afterwards.
class OffscreenVideo {
public:
    OffscreenVideo() {
        if (const char* const old = std::getenv(VARIABLE)) {
            saved = old;
        }
        setenv(VARIABLE, "offscreen", 1);
    }
    ~OffscreenVideo() {
        if (saved) {
            setenv(VARIABLE, saved->c_str(), 1);
        } else {
            unsetenv(VARIABLE);
        }
    }
    OffscreenVideo(const OffscreenVideo&) = delete;
    OffscreenVideo& operator=(const OffscreenVideo&) = delete;

private:
    static constexpr const char* VARIABLE = "SDL_VIDEODRIVER";
    std::optional<std::string> saved;
};

TEST(GLContextWindow, TheWindowCarriesTheTitleItWasMadeWith) {
    const OffscreenVideo video;
    GLContext context;
    const char* error = "";
    ASSERT_TRUE(context.Create(GLContext::Kind::Window, 320, 240, "Winter Games", error)) << error;
    SDL_Window* const window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Winter Games");
}

// Whoever keeps GL names by context (the texture cache) tells a new context from the one it
// kept them for by its id alone: a context made where the one before it lived, at the same
// address and perhaps with the same EGL handle, must not pass for it.
TEST(GLContextHeadless, AContextMadeWhereTheLastOneLivedHasAnIdOfItsOwn) {
    std::optional<GLContext> context;
    u64 ids[2] = {};
    for (u64& id : ids) {
        context.emplace();
        const char* error = "";
        ASSERT_TRUE(context->Create(GLContext::Kind::Headless, 0, 0, "", error)) << error;
        id = GLContext::CurrentId();
        context.reset();
        EXPECT_EQ(GLContext::CurrentId(), 0u);
    }
    EXPECT_NE(ids[0], 0u);
    EXPECT_NE(ids[1], 0u);
    EXPECT_NE(ids[0], ids[1]);
}

}  // namespace
