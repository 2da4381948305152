#include "Tests/Showcase/ShowcaseState.h"

#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Main/MainProgram.h"
#include "Library/Math/Vector2.h"

#include <cmath>
#include <vector>

namespace {

Color Mix(const Color& a, const Color& b, float t) {
    return Color(a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
                 a.blue + (b.blue - a.blue) * t, a.alpha + (b.alpha - a.alpha) * t);
}

}  // namespace

bool ShowcaseState::Init() {
    BaseState::Init();
    // Loading in sections, as a real state reports its progress.
    LoadingScreen* const loading = LoadingScreen::Instance();
    loading->PushSection(0.5f);
    loading->SetProgress(1.0f, false);
    loading->PopSection();
    loading->SetProgress(1.0f, false);
    time = 0.0f;
    updates = 0;
    switched = false;
    return true;
}

bool ShowcaseState::Update(float deltaTime) {
    BaseState::Update(deltaTime);
    time += deltaTime;
    if (deltaTime > 0.0f) {
        ++updates;
    }
    if (!switched && updates >= SWITCH_AFTER_UPDATES) {
        switched = true;
        const std::vector<GameState::ParamEntry> noParams;
        MainProgram::Instance()->Switch(GetNextState(), noParams);
    }
    return true;
}

bool ShowcaseState::Render2d() {
    BaseState::Render2d();
    ::Render2d* const render2d = ::Render2d::Instance();
    const FRect screen = Align2d::fullscreenRect;
    // Sky and ground, each with a colour running across it from corner to corner.
    const float horizon = screen.y + screen.height * 0.62f;
    const Vector2 sky[4] = {Vector2(screen.x, screen.y), Vector2(screen.x + screen.width, screen.y),
                            Vector2(screen.x + screen.width, horizon), Vector2(screen.x, horizon)};
    const Color skyTop = GetSky();
    const Color skyBottom = Mix(GetSky(), Color::WHITE, 0.6f);
    const Color skyColors[4] = {skyTop, skyTop, skyBottom, skyBottom};
    render2d->RenderQuad(sky, nullptr, skyColors, nullptr, true, nullptr);
    render2d->RenderQuad(FRect(screen.x, horizon, screen.width, screen.y + screen.height - horizon),
                         GetGround());
    // A row of boxes bobbing on the snow, and one line sweeping under them.
    const float step = screen.width / static_cast<float>(BOX_COUNT + 1);
    for (int i = 0; i < BOX_COUNT; ++i) {
        const float phase = time * 3.0f + static_cast<float>(i) * 0.5f;
        const float size = step * (0.35f + 0.15f * std::sin(phase));
        const float x = screen.x + step * static_cast<float>(i + 1) - size / 2.0f;
        const float y = horizon - size - 10.0f - 20.0f * std::fabs(std::sin(phase));
        const Color color = Mix(GetAccent(), Color::WHITE, 0.5f + 0.5f * std::sin(phase * 0.5f));
        render2d->RenderQuad(FRect(x, y, size, size), color);
        render2d->RenderBox(FRect(x, y, size, size), Color::BLACK, false);
    }
    const float sweep = screen.x + screen.width * (0.5f + 0.45f * std::sin(time));
    const Vector2 from(sweep, horizon + 10.0f);
    const Vector2 to(screen.width - sweep, screen.y + screen.height - 10.0f);
    render2d->RenderLine(from, to, GetAccent(), 3.0f);
    return true;
}

bool ShowcaseState::SystemMessage(const char* name, void* data1, void* data2) {
    return BaseState::SystemMessage(name, data1, data2);
}
