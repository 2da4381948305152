/*
 * Registers ShowcaseSnowState with the GameState factory under its class name, and gives the
 * daytime look: its palette, sun direction, banner language, texture flag and snow music.
 */
#include "Tests/Showcase/ShowcaseSnowState.h"

#include "Library/Base/FactoryRegister.h"
#include "Tools/SampleDisc/SampleSoundEvents.h"

static FactoryRegister<GameState, ShowcaseSnowState> showcaseSnowStateRegister("ShowcaseSnowState");

const ShowcaseState::Look& ShowcaseSnowState::GetLook() const {
    // Static, so the reference returned stays valid. The positional initializer must keep the
    // order of Look's members.
    static const Look day = {
        Color(0.25f, 0.45f, 0.85f, 1.0f),  // sky
        Color(0.75f, 0.87f, 0.98f, 1.0f),  // horizon
        Color(0.93f, 0.95f, 0.99f, 1.0f),  // snow
        Color(1.0f, 0.98f, 0.9f, 1.0f),    // sun
        Color(0.35f, 0.38f, 0.45f, 1.0f),  // ambient
        Color(0.85f, 0.2f, 0.2f, 1.0f),    // accent
        Color(1.0f, 1.0f, 1.0f, 0.6f),    // frost
        Vector3(-0.5f, -0.7f, 0.5f),
        "eng",
        false,
        SampleSoundEvents::MUSIC_SNOW,
    };
    return day;
}
