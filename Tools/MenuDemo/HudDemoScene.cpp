#include "Tools/MenuDemo/HudDemoScene.h"

#include "Console/dvd/DVD.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudCountdown.h"
#include "Game/Hud/HudFreeStyleCounter.h"
#include "Game/Hud/HudFreeStyleMulti.h"
#include "Game/Hud/HudPlayer.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Game/Hud/HudText.h"
#include "Game/Hud/HudTimer.h"
#include "Game/Hud/MenuPlayerItem.h"
#include "Game/GameStates/MenuPortrait.h"
#include "Game/Main.h"
#include "Library/CommonSettings.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"
#include "Tools/LevelDemo/LevelDisc.h"
#include "Tools/SampleDisc/SampleHudMenus.h"
#include "Tools/SampleDisc/SampleHudPictures.h"
#include "Tools/SampleDisc/SampleMenuCurves.h"
#include "Tools/SampleDisc/SamplePortraits.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include <cstdio>
#include <string>

namespace {

constexpr float FRAME = LevelFlight::FRAME_TIME;
// The race time at the end of the run, just after the start, and the age the first floating
// texts have then (beyond the run).
constexpr float RACE_TIME = 0.8f;
constexpr float TEXT_AGE = 1.3f;
// The countdown's time at the end of the run: the start word, most of the way in.
constexpr float COUNTDOWN_AT_END = -0.8f;

bool WriteHud(const std::filesystem::path& root) {
    std::string error;
    if (!SampleTexts::Write(root, error) || !SampleHudMenus::Write(root, error) ||
        !SampleHudPictures::Write(root, error) || !SamplePortraits::Write(root, error)) {
        std::fprintf(stderr, "menu-demo: %s\n", error.c_str());
        return false;
    }
    // The disc reads its tree when it is set: again, with the HUD's files on it.
    DVDSetRoot(root.c_str());
    FileSystem::Instance()->SetShortcut("<CP>", "common", false);
    FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
    return true;
}

}  // namespace

HudDemoScene::HudDemoScene() = default;

HudDemoScene::~HudDemoScene() { Release(); }

bool HudDemoScene::Build(const LevelDisc& disc, int frames) {
    if (!WriteHud(disc.Root()) || !flight.Build(frames, END_OF_FLIGHT)) {
        return false;
    }
    Render2d::Instance()->Init();
    TextDisplay::Instance()->Init();
    MenuHelper::Instance()->Init();
    SampleMenuCurves::Fill(MenuHelper::Instance());
    // The fonts as the game makes them.
    game = dynamic_cast<Main*>(MainProgram::Instance()->GetCallbacks());
    if (game == nullptr || !TextManager::Instance()->Init(CommonSettings::LANGUAGE_ENGLISH)) {
        return false;
    }
    game->InitFonts();
    Cursors::Instance()->Init();
    MenuItem::RegisterItemClass<MenuPlayerItem>();
    MenuItem::RegisterItemClass<MenuPortrait>();
    MenuManager::Instance()->Init();
    MenuManager::Instance()->enableSound = false;
    hud = std::make_unique<Hud>();
    ShowElements(frames);
    return true;
}

// Every element with a value, timed so that the last frame of a run of a second or two shows
// the moment just after a power start.
void HudDemoScene::ShowElements(int frames) {
    const float run = float(frames) * FRAME;
    raceTime = RACE_TIME - run;
    timer = hud->ShowTimer(true);
    HudFreeStyleCounter* const counter = hud->ShowFreeStyleCounter(true);
    counter->AddPoints(1250, 0);
    hud->ShowFreeStyleMulti(true)->ShowMultiplicator(1.5f);
    const char* const players[] = {"1. Alex  1:21.90", "2. Sam  1:22.35", "3. Kim  1:24.02"};
    for (int i = 0; i < 3; ++i) {
        HudText* const label = hud->AddText(String(players[i]), Align2d::ANCHOR_BOTTOM_RIGHT,
                                            FRect(-300.0f, -40.0f - 36.0f * float(2 - i), 300.0f, 32.0f));
        label->SetStyle(0.7f, HudText::FOREGROUND, HudItem::ALIGN_MIDDLE_RIGHT, HudText::EFFECT_SHADOW);
    }
    // Floating texts rising at different heights and ages.
    hud->AddIngameText(String("+250"), Vector2(-230.0f, -20.0f), Align2d::ANCHOR_MIDDLE_CENTER, Hud::TC_POSITIVE, 1.0f);
    hud->AddIngameText(String("Gate missed +2.00"), Vector2(-190.0f, 110.0f), Align2d::ANCHOR_MIDDLE_CENTER,
                       Hud::TC_NEGATIVE, 0.7f);
    hud->Update(TEXT_AGE - run);
    hud->AddIngameText(String("Clean line"), Vector2(0.0f, 40.0f), Align2d::ANCHOR_MIDDLE_CENTER, Hud::TC_NEUTRAL,
                       0.8f);
    hud->ShowMap(true);
    HudPlayer* const player = hud->ShowPlayerHud(true);
    CustomizationOptions look;
    look.Reset("Alex");
    look.hairStyle = CustomizationOptions::HAIRSTYLE_4;
    look.hairColor = CustomizationOptions::HAIR_COLOR_4;
    player->SetCustomizationOptions(look);
    player->SetBoostValue(1.0f, true);
    HudCountdown* const countdown = hud->ShowCountdown(true);
    countdown->Start(COUNTDOWN_AT_END + run);
    countdown->powerStart = true;
}

void HudDemoScene::Draw(int frame) {
    flight.RenderFrame(frame);
    raceTime += FRAME;
    timer->SetTime(raceTime);
    hud->Update(FRAME);
    MenuManager::Instance()->Update(FRAME);
    MenuManager::Instance()->Render();
    hud->Render2d();
}

void HudDemoScene::Release() {
    if (hud == nullptr) {
        return;
    }
    hud.reset();
    MenuManager::Instance()->Exit();
    Cursors::Instance()->Exit();
    TextManager::Instance()->Exit();
    game->ExitFonts();
    TextDisplay::Instance()->Exit();
    MenuHelper::Instance()->Exit();
    Render2d::Instance()->Exit();
    flight.Release();
}
