/*
 * Tests for the Init and Exit of three menu singletons: Cursors, MenuManager with the sound
 * engine, and MenuHelper. Each test exits what it initialised, so no state carries into the next.
 */
#include "Library/Menu/Cursors.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Sound/AudioEventList.h"
#include "Library/Sound/SoundEngine.h"

#include <gtest/gtest.h>

namespace {

TEST(Cursors, TheFirstOfFourIsShownAndActive) {
    Cursors* const cursors = Cursors::Instance();
    // No cursor is visible before Init. Indices outside 0..CURSOR_COUNT-1 report not visible, and
    // after Exit the active cursor reads -1.
    EXPECT_FALSE(cursors->IsVisible(0));
    cursors->Init();
    const bool shown[] = {true, false, false, false};
    for (int i = 0; i < Cursors::CURSOR_COUNT; ++i) {
        EXPECT_EQ(cursors->IsVisible(i), shown[i]) << i;
    }
    EXPECT_FALSE(cursors->IsVisible(4));
    EXPECT_FALSE(cursors->IsVisible(-1));
    EXPECT_EQ(cursors->GetActiveCursor(), 0);
    cursors->Exit();
    EXPECT_FALSE(cursors->IsVisible(0));
    EXPECT_EQ(cursors->GetActiveCursor(), -1);
}

TEST(MenuManager, TheMenuSoundsJoinTheMenuGroup) {
    // The shared sounds, which hold the menu's, are loaded before the menus start.
    SoundEngine* const sound = SoundEngine::Instance();
    sound->Init();
    // The menu sounds are registered with the sound engine before MenuManager::Init, which places
    // them in SG_MENU.
    AudioEventList* const shared = new AudioEventList();
    shared->AddAudioEvent("WSD_CLICK");
    shared->AddAudioEvent("WSD_HIGHLIGHT");
    sound->AddAudioEventList(shared);
    MenuManager::Instance()->Init();
    EXPECT_TRUE(MenuManager::Instance()->IsInitialized());
    EXPECT_EQ(SoundEngine::Instance()->GetSoundGroup("WSD_CLICK"), SoundEngine::SG_MENU);
    EXPECT_EQ(SoundEngine::Instance()->GetSoundGroup("WSD_HIGHLIGHT"), SoundEngine::SG_MENU);
    MenuManager::Instance()->Exit();
    EXPECT_FALSE(MenuManager::Instance()->IsInitialized());
    sound->Exit();
}

TEST(MenuHelper, HoldsFifteenCurvesWhileInitialised) {
    MenuHelper::Instance()->Init();
    // The curves exist only between Init and Exit; the count reads CURVE_COUNT while initialised
    // and 0 after Exit.
    EXPECT_EQ(MenuHelper::Instance()->GetCurveCount(), MenuHelper::CURVE_COUNT);
    MenuHelper::Instance()->Exit();
    EXPECT_EQ(MenuHelper::Instance()->GetCurveCount(), 0);
}

}  // namespace
