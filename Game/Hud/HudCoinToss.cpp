/*
 * Runs curling's coin toss. StartToss shows the HUD, starts the slideshow from a frame chosen by
 * the finish, and fills the team texts. After StopToss, Update watches each frame for the coin to
 * reach the finish frame in full and halts it there. Every text child is optional and is looked up
 * by name each time.
 */
#include "Game/Hud/HudCoinToss.h"

#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuText.h"
#include "Library/Text/TextManager.h"

namespace {

// A missing text gives an empty string rather than null.
const char* Text(int id) {
    const char* const text = TextManager::Instance()->GetText(id, 0);
    return text != nullptr ? text : "";
}

}  // namespace

HudCoinToss::HudCoinToss(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic), image(ChildAs<MenuImage>("Coin")) {
    // Hidden until StartToss.
    ShowItem(item, false);
}

MenuText* HudCoinToss::FindText(const char* textName) const {
    // A child of that name that is not a MenuText counts as missing.
    return item != nullptr ? dynamic_cast<MenuText*>(item->GetChild(textName)) : nullptr;
}

void HudCoinToss::SetText(const char* textName, const String& text) const {
    if (MenuText* const found = FindText(textName)) {
        found->text = text;
    }
}

void HudCoinToss::SetTeamText(const char* textName, int textId, int letterId) const {
    // Checked first so that a missing text costs no database lookups.
    if (FindText(textName) == nullptr) {
        return;
    }
    String text(Text(textId));
    text.Replace("%teamLetter%", Text(letterId), 0, false);
    SetText(textName, text);
}

void HudCoinToss::SetFinish(Finishes newFinish) {
    finish = newFinish;
    // The starting team's text is set at once, whether or not it is shown yet.
    SetTeamText("StartTeamText", TEXT_START_TEAM, finish == FINISH_RED ? TEXT_RED_LETTER : TEXT_BLUE_LETTER);
}

void HudCoinToss::StartToss() {
    SetVisible(true);
    if (image != nullptr) {
        // Blue starts at frame 0 and red at frame 7, so each finish (3 or 11) lies four frames
        // past its start.
        image->SetFrame(finish == FINISH_BLUE ? 0 : RED_START_FRAME);
        image->SetImageAnimation(MenuImage::IA_SLIDESHOW);
        image->animationTimer = 0.0f;
    }
    isActive = true;
    SetTeamText("TeamRedText", TEXT_TEAM_HEADING, TEXT_RED_LETTER);
    SetTeamText("TeamBlueText", TEXT_TEAM_HEADING, TEXT_BLUE_LETTER);
    SetText("TeamRedPlayer1", GetPlayerName(TEAM_A, 0));
    SetText("TeamRedPlayer2", GetPlayerName(TEAM_A, 1));
    SetText("TeamBluePlayer1", GetPlayerName(TEAM_B, 0));
    SetText("TeamBluePlayer2", GetPlayerName(TEAM_B, 1));
}

void HudCoinToss::Update(float) {
    // Nothing happens until the toss has both started and been asked to stop.
    if (!waitForStop || !isActive || image == nullptr) {
        return;
    }
    // The finish value is compared directly with the frame number, and the coin stops only once
    // that frame is fully in view.
    if (image->currentFrame == finish && image->IsFullImageVisible()) {
        isActive = false;
        image->SetImageAnimation(MenuImage::IA_NONE);
    }
}

void HudCoinToss::ShowEndTexts(bool show) {
    ShowItem(FindText("StartTeamText"), show);
    ShowItem(FindText("ContinueText"), show);
}

void HudCoinToss::Reset() {
    // Back to blue with the coin hidden at frame 0, and a new toss needs a new StopToss.
    finish = FINISH_BLUE;
    SetVisible(false);
    if (image != nullptr) {
        image->SetImageAnimation(MenuImage::IA_SLIDESHOW);
        image->SetFrame(0);
        image->animationTimer = 0.0f;
    }
    waitForStop = false;
}

String HudCoinToss::GetPlayerName(Team team, int index) const {
    const int humans = PlayerLogic::Instance()->GetHumanPlayerCount();
    // Up to two humans alternate between red and blue; with three or four the first two play
    // red.
    const int player = humans < 3 ? team + 2 * index : index + 2 * team;
    if (player >= 0 && player < humans) {
        CharacterManager* const characters = CharacterManager::Instance();
        const unsigned int slot = characters->GetCurrentCharacter(static_cast<unsigned int>(player));
        return String(characters->GetCustomizationOptions(slot).GetName());
    }
    // With one human, only player 1 gets the computer opponent's name; every other seat stays
    // empty.
    if (humans == 1 && player == 1) {
        return aiCharacterName;
    }
    return String();
}
