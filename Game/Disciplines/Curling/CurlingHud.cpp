/*
 * Builds curling's HUD elements on the HUD's menu items and drives their values, visibility and
 * frames. The constructor adds the menu first, then creates each text, stone image, gauge and the
 * throw image through AddElement, so all are registered with the HUD before any setter runs.
 * Update must run every frame for the red and distance texts to fade once SetRedText or
 * SetDistanceText restarts their timers. Show and SetCurrentStone treat the sixteen stone images
 * as two sides of eight and show only the current team's.
 */
#include "Game/Disciplines/Curling/CurlingHud.h"

#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/GameStates/MenuPortrait.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudCoinToss.h"
#include "Game/Hud/HudGauge.h"
#include "Game/Hud/HudImage.h"
#include "Game/Hud/HudText.h"
#include "Library/Math/Math.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuItem.h"

namespace {

// The characters a computer opponent can take its look from: the first four slots.
constexpr unsigned int COMPUTER_LOOK_SLOTS = 4;

} // namespace

// The item is looked up across all the HUD's menus and may be null when the menu lacks it; the new
// element is still made, shown and handed to the HUD with AddItem.
template <class T>
T* CurlingHud::AddElement(const char* itemName) {
    T* const element = new T(hud->FindItemInMenus(String(itemName)), String(itemName), false);
    element->SetVisible(true);
    hud->AddItem(element);
    return element;
}

CurlingHud::CurlingHud(Hud* newHud) : hud(newHud) {
    // The menu must be added before any FindItemInMenus call below can find its items.
    hud->AddMenu(MENU_NAME);
    scoreText = AddElement<HudText>("ScoreText");
    // Needs scoreText made just above, and starts the score at "0:0".
    SetScore(0, 0);
    redText = AddElement<HudText>("RedText");
    distanceText = AddElement<HudText>("DistanceText");
    // Image i is side B's stone i + 1 and image 8 + i is side A's, matching the split that Show
    // and SetCurrentStone rely on.
    for (int i = 0; i < STONE_IMAGES_PER_TEAM; ++i) {
        String name;
        name.Format("CurlingStone%d", i + 1);
        stoneImages[i] = AddElement<HudImage>(name.c_str());
        name.Format("CurlingStoneRed%d", i + 1);
        stoneImages[STONE_IMAGES_PER_TEAM + i] = AddElement<HudImage>(name.c_str());
    }
    gauge[0] = AddElement<HudGauge>("CurlingGauge");
    gauge[0]->SetValue(0.0f);
    gauge[1] = AddElement<HudGauge>("CurlingGauge2");
    gauge[1]->SetValue(0.0f);
    throwImage = AddElement<HudImage>("SwingImage");
    throwImage->SetVisible(false);
}

// Opacity is clamp(2 * remaining / total): with total 3, it stays 1 until remaining reaches 1.5,
// is 0.5 at 0.75 and 0 from 0 on, even as remaining keeps falling below zero. A total of 0 leaves
// the opacity as it is rather than dividing by zero.
void CurlingHud::Fade(HudText* text, float& remaining, float total, float deltaTime) {
    remaining -= deltaTime;
    if (total != 0.0f) {
        text->SetOpacity(Math::Clamp(2.0f * remaining / total, 0.0f, 1.0f));
    }
}

void CurlingHud::Update(float deltaTime) {
    Fade(redText, remainingTextShowTime, totalTextShowTime, deltaTime);
    Fade(distanceText, remainingDistanceTextShowTime, totalDistanceTextShowTime, deltaTime);
}

void CurlingHud::SetScore(int a, int b) {
    String text;
    text.Format("%d:%d", a, b);
    scoreText->SetValue(text);
}

// Restarts the fade at full opacity, with time as both the total and the remaining time.
void CurlingHud::SetRedText(const String& text, float time) {
    redText->SetValue(text);
    totalTextShowTime = time;
    remainingTextShowTime = time;
    redText->SetOpacity(1.0f);
}

void CurlingHud::SetDistanceText(const char* text, float time) {
    distanceText->SetValue(text);
    totalDistanceTextShowTime = time;
    remainingDistanceTextShowTime = time;
    distanceText->SetOpacity(1.0f);
}

// Both gauges take the value; Show decides which one is visible.
void CurlingHud::SetThrowForce(float force) {
    gauge[0]->SetValue(force);
    gauge[1]->SetValue(force);
}

void CurlingHud::ShowMenuItem(const char* itemName, bool show) const {
    MenuItem* const item = hud->FindItemInMenus(String(itemName));
    if (item != nullptr) {
        item->SetBoolState(MenuItem::STATE_VISIBLE, show, false);
    }
}

// Team B shows images 0..7 and gauge 0, team A images 8..15 and gauge 1; hiding hides all of them.
// The portrait circle takes frame 1 for B and 0 for A, even while hidden.
void CurlingHud::Show(bool show) {
    const bool blue = show && currentTeam == TEAM_B;
    const bool red = show && currentTeam == TEAM_A;
    for (int i = 0; i < STONE_IMAGES_PER_TEAM; ++i) {
        stoneImages[i]->SetVisible(blue);
        stoneImages[STONE_IMAGES_PER_TEAM + i]->SetVisible(red);
    }
    gauge[0]->SetVisible(blue);
    gauge[1]->SetVisible(red);
    ShowMenuItem("StoneGroup", show);
    ShowMenuItem("PortraitCircle", show);
    ShowMenuItem("DPADGroup", show);
    MenuImage* const circle = dynamic_cast<MenuImage*>(hud->FindItemInMenus(String("PortraitCircle")));
    if (circle != nullptr) {
        circle->SetFrame(currentTeam == TEAM_B ? 1 : 0);
    }
}

void CurlingHud::ShowScore(bool show) {
    ShowMenuItem("ScoreBar", show);
    scoreText->SetVisible(show);
}

void CurlingHud::SetTeam(Team team) {
    currentTeam = team;
    Show(true);
}

// A computer thrower takes the next of the first four slots instead of the player's own: slot 3
// gives 0, slot 1 gives 2, slot 5 gives 2.
void CurlingHud::SetThrower(int player, bool isComputer) {
    MenuPortrait* const portrait = dynamic_cast<MenuPortrait*>(hud->FindItemInMenus(String("PortraitFace")));
    if (portrait == nullptr) {
        return;
    }
    CharacterManager* const characters = CharacterManager::Instance();
    unsigned int slot = characters->GetCurrentCharacter(static_cast<unsigned int>(player));
    if (isComputer) {
        slot = (slot + 1) % COMPUTER_LOOK_SLOTS;
    }
    portrait->SetCustomizationOptions(characters->GetCustomizationOptions(slot));
}

// With n = 3, images 0 and 1 show thrown, 2 current and 3..7 to come; n = 0 marks all to come and
// n above 8 marks all thrown. Both sides take the same frames.
void CurlingHud::SetCurrentStone(int n) {
    for (int i = 0; i < STONE_IMAGES_PER_TEAM; ++i) {
        const int frame = i == n - 1 ? STONE_CURRENT : (i > n - 1 ? STONE_TO_COME : STONE_THROWN);
        stoneImages[i]->SetFrame(frame);
        stoneImages[STONE_IMAGES_PER_TEAM + i]->SetFrame(frame);
    }
}

void CurlingHud::ShowThrowImage(bool show) {
    throwImage->SetVisible(show);
}

void CurlingHud::SetThrowImageFrame(int frame) {
    throwImage->SetFrame(frame);
}

// The flag is kept for callers that read showCamera; the items are shown or hidden as well.
void CurlingHud::ShowCamera(bool show) {
    showCamera = show;
    ShowMenuItem("Camera", show);
    ShowMenuItem("MenuText0", show);
}

void CurlingHud::ShowArrows(bool show) {
    showArrows = show;
    ShowMenuItem("ArrowLeft", show);
    ShowMenuItem("ArrowRight", show);
}

void CurlingHud::ShowAiText(bool show) {
    ShowMenuItem("AIText", show);
}

// A new HudCoinToss is made and registered on every call, even when the item is missing; show
// false leaves the item's visibility as it was.
HudCoinToss* CurlingHud::ShowCoinToss(bool show) {
    MenuItem* const item = hud->FindItemInMenus(String("CoinToss"));
    if (item != nullptr && show) {
        item->SetBoolState(MenuItem::STATE_VISIBLE, true, false);
    }
    HudCoinToss* const toss = new HudCoinToss(item, String("CoinToss"), false);
    hud->AddItem(toss);
    return toss;
}
