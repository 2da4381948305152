/*
 * Registers ShowcaseIceState with the GameState factory under its class name, and gives the dusk
 * look: its palette, sun direction, banner language, texture flag and ice music.
 */
#include "Tests/Showcase/ShowcaseIceState.h"

#include "Library/Base/FactoryRegister.h"
#include "Tools/SampleDisc/SampleSoundEvents.h"

static FactoryRegister<GameState, ShowcaseIceState> showcaseIceStateRegister("ShowcaseIceState");

const ShowcaseState::Look& ShowcaseIceState::GetLook() const {
    // Static, so the reference returned stays valid for every caller. The initializer is
    // positional, so entries must follow the order of Look's members.
    static const Look dusk = {
        Color(0.08f, 0.07f, 0.25f, 1.0f),  // sky
        Color(0.95f, 0.5f, 0.3f, 1.0f),    // horizon
        Color(0.55f, 0.7f, 0.85f, 1.0f),   // ice
        Color(1.0f, 0.6f, 0.35f, 1.0f),    // low sun
        Color(0.3f, 0.28f, 0.45f, 1.0f),   // ambient
        Color(0.95f, 0.75f, 0.1f, 1.0f),   // accent
        Color(0.05f, 0.05f, 0.2f, 0.8f),  // dusk at the edges
        Vector3(0.6f, -0.3f, 0.75f),
        "ger",
        true,
        SampleSoundEvents::MUSIC_ICE,
    };
    return dusk;
}
