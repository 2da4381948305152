#include "Game/GameStates/StrapReminderState.h"

#include "Console/os/OSTime.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Main/MainProgram.h"
#include "Library/Platform/wii/MainWii.h"
#include "Library/Util/Color.h"

StrapReminderState::~StrapReminderState() {
    MainProgram::Instance()->fadeTime = 1.0f;
}

void StrapReminderState::DoStrapReminder() {
    StrapReminderState reminder;
    passCount = 0;
    OSTick last = OSGetTick();
    for (;;) {
        const OSTick now = OSGetTick();
        const float dt = TickSeconds(last, now);
        last = now;
        // The frame loop does not run yet: the reminder reads the remotes itself.
        WiiInput::Instance()->Update(dt > 0.0f ? dt : 0.0f);
        if (!reminder.Update(dt > 0.0f ? dt : 0.0f)) {
            break;
        }
        GraphicsManager* const graphics = GraphicsManager::Instance();
        if (graphics->BeginRender()) {
            graphics->ColorRegion(graphics->GetViewPort(), Color::WHITE);
            ::Render2d* const render2d = ::Render2d::Instance();
            render2d->Begin(true, true);
            reminder.Render2d();
            render2d->End();
            graphics->EndRender();
            graphics->Present();
        }
        ++passCount;
        DoResetOrShutdown();
    }
}

bool StrapReminderState::Update(float /*dt*/) {
    return false;
}

void StrapReminderState::Render2d() {}
