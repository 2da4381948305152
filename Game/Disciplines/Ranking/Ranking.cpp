/*
 * Builds the ranking overlay. The constructor loads the menu hidden, with every row hidden, and
 * takes the medal textures and names; Show(true) fills the rows through FetchResults before
 * displaying them. FetchResults and GetPlayerRank follow the same path: a single-player or
 * multiplayer list of RankSortItem, sorted by highestWins through Sort, ranked by HandleExAequo,
 * then read in order. The menu pointer is refreshed through LoadedMenu before use. shouldShow
 * stays true until Continue, which runs on the continue action in Update or on the RankingContinue
 * message.
 */
#include "Game/Disciplines/Ranking/Ranking.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/OverlayMenu.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameStates/MenuPortrait.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"
#include "Library/Message/MessageServer.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// The look of the character a player plays.
const CustomizationOptions& LookOf(int player) {
    CharacterManager* const characters = CharacterManager::Instance();
    return characters->GetCustomizationOptions(characters->GetCurrentCharacter(static_cast<unsigned int>(player)));
}

void ShowLook(MenuItem* row, const CustomizationOptions& look) {
    // A row without a portrait child, or with one of another type, is left as it is.
    if (MenuPortrait* const portrait = dynamic_cast<MenuPortrait*>(row->GetChild("AvatarPortrait"))) {
        portrait->SetCustomizationOptions(look);
    }
}

String RankText(int rank) {
    char text[16];
    // Rank 2 prints "2."; sixteen bytes hold any int with its dot.
    std::snprintf(text, sizeof(text), "%d.", rank);
    return String(text);
}

}  // namespace

Ranking::Ranking() {
    menu = MenuManager::Instance()->LoadMenu(MENU_NAME, false);
    Show(false);
    for (int row = 0; row < ROW_COUNT; ++row) {
        OverlayMenu::SetVisible(RowItem(row), false);
    }
    for (int medal = 0; medal < MEDAL_COUNT; ++medal) {
        medals[medal] = TextureManager::Instance()->Load(MEDAL_PATHS[medal], 1, true, true);
        medalNames[medal] = TextManager::Instance()->GetText(MEDAL_NAME_TEXTS[medal], 0);
    }
}

Ranking::~Ranking() {
    OverlayMenu::Unload(menu, MENU_NAME);
    for (Texture*& medal : medals) {
        if (medal != nullptr) {
            medal->RemoveReference();
            medal = nullptr;
        }
    }
}

Menu* Ranking::LoadedMenu() {
    // StillLoaded's answer replaces the member, so a menu it no longer finds leaves menu null for
    // later calls.
    menu = OverlayMenu::StillLoaded(menu, MENU_NAME);
    return menu;
}

MenuItem* Ranking::RowItem(int row) const {
    char name[24];
    std::snprintf(name, sizeof(name), "Entry%d", row + 1);
    return menu != nullptr ? menu->GetItem(name) : nullptr;
}

void Ranking::Show(bool _flag) {
    Menu* const shown = LoadedMenu();
    if (shown == nullptr) {
        return;
    }
    // Results are fetched before Display so the rows are filled when the menu appears; hiding
    // leaves the rows as they were.
    if (_flag) {
        FetchResults();
    }
    OverlayMenu::Display(shown, MENU_NAME, _flag);
    shouldShow = _flag;
    OverlayMenu::SetVisible(shown, "Background", _flag);
}

bool Ranking::IsShown() const {
    return OverlayMenu::StillLoaded(menu, MENU_NAME) != nullptr && menu->menuVisible;
}

void Ranking::Update(float) {
    const int action = ACTION_CONTINUE;
    // Only the continue action is asked for, and any non-zero answer from the first active player
    // continues.
    if (OverlayMenu::FirstActivePlayerActions(&action, 1) != 0) {
        Continue();
    }
}

bool Ranking::OnMessage(int message, void*) {
    if (message == MessageServer::Instance()->GetMessageId("RankingContinue")) {
        Continue();
        return true;
    }
    return false;
}

void Ranking::Sort(std::vector<RankSortItem>& items) const {
    // stable_sort keeps items with equal scores in their fill order, which
    // FetchSinglePlayerResults relies on to put the player first.
    std::stable_sort(items.begin(), items.end(), highestWins ? RankSortItem::HighestWins : RankSortItem::SmallestWins);
}

void Ranking::FetchSinglePlayerResults(std::vector<RankSortItem>& outItems) {
    outItems.clear();
    // The player is index 0 and the medal scores take 1 to 3, so index 0 alone identifies the
    // player in the list.
    outItems.push_back({PlayerLogic::Instance()->GetScore(0), 0, -1});
    for (int medal = 0; medal < MEDAL_COUNT; ++medal) {
        outItems.push_back(
            {EventLogic::Instance()->GetMedalRequirements(static_cast<unsigned int>(medal)), medal + 1, -1});
    }
    // A player who equals medal scores stands before all of them: the player's item comes
    // first and the sort keeps equal scores in that order.
    Sort(outItems);
    // The player takes the place of the medal score right behind, which moves to the end.
    const auto player =
        std::find_if(outItems.begin(), outItems.end(), [](const RankSortItem& item) { return item.index == 0; });
    // With high scores winning, a player scoring 80 against medals of 100, 70 and 50 sorts to 100,
    // 80, 70, 50. The 70 behind the player then moves last, leaving 100, 80, 50, 70, so the player
    // ranks 2 and the bronze score keeps rank 3. A player sorted last moves nothing.
    if (player + 1 < outItems.end()) {
        const RankSortItem taken = *(player + 1);
        outItems.erase(player + 1);
        outItems.push_back(taken);
    }
}

void Ranking::FetchMultiPlayerResults(std::vector<RankSortItem>& outItems, int numPlayers) {
    outItems.clear();
    for (int player = 0; player < std::min(numPlayers, PlayerLogic::PLAYER_COUNT); ++player) {
        float score = PlayerLogic::Instance()->GetScore(player);
        // With low scores winning, a zero score (no result) becomes NO_RESULT_SCORE, so it sorts
        // behind real results instead of winning.
        if (!highestWins && score == 0.0f) {
            score = NO_RESULT_SCORE;
        }
        outItems.push_back({score, player, -1});
    }
    Sort(outItems);
}

int Ranking::GetPlayerRank(int playerIdx) {
    std::vector<RankSortItem> items;
    const int humans = PlayerLogic::Instance()->GetHumanPlayerCount();
    if (humans == 1) {
        FetchSinglePlayerResults(items);
    } else {
        FetchMultiPlayerResults(items, humans);
    }
    RankSortItem::HandleExAequo(items);
    // At most the first count items are searched: all four in single play, one per human
    // otherwise.
    const int count = std::min(static_cast<int>(items.size()), humans == 1 ? SINGLE_PLAYER_ITEMS : humans);
    for (int i = 0; i < count; ++i) {
        if (items[i].index == playerIdx) {
            return items[i].rank;
        }
    }
    return 0;
}

void Ranking::FetchResults() {
    if (LoadedMenu() == nullptr) {
        return;
    }
    std::vector<RankSortItem> items;
    const bool singlePlayer = PlayerLogic::Instance()->GetHumanPlayerCount() == 1;
    if (singlePlayer) {
        FetchSinglePlayerResults(items);
    } else {
        FetchMultiPlayerResults(items, PlayerLogic::Instance()->GetHumanPlayerCount());
    }
    RankSortItem::HandleExAequo(items);
    for (int row = 0; row < std::min(static_cast<int>(items.size()), ROW_COUNT); ++row) {
        MenuItem* const rowItem = RowItem(row);
        if (rowItem == nullptr) {
            continue;
        }
        OverlayMenu::SetVisible(rowItem, true);
        FillRow(rowItem, items[row]);
        if (singlePlayer) {
            FillSinglePlayerRow(rowItem, row, items[row]);
        } else {
            ShowLook(rowItem, LookOf(items[row].index));
            OverlayMenu::SetText(rowItem, "PlayerName", LookOf(items[row].index).GetName());
        }
    }
}

void Ranking::FillRow(MenuItem* row, const RankSortItem& item) {
    ShowMedal(row, item.rank);
    OverlayMenu::SetText(row, "Rank", RankText(item.rank).c_str());
    OverlayMenu::SetText(row, "Score", FormatString(item.score, displayFormat).c_str());
}

void Ranking::FillSinglePlayerRow(MenuItem* row, int rowIndex, const RankSortItem& item) {
    const bool isPlayer = item.index == 0;
    const Color& colour = isPlayer ? OverlayMenu::PLAYER_COLOUR : OverlayMenu::ROW_COLOUR;
    if (isPlayer) {
        ShowLook(row, LookOf(0));
        OverlayMenu::SetText(row, "PlayerName", LookOf(0).GetName());
        // The row index matches the place the player took, so row 0 plays gold's voice, row 1
        // silver's and row 2 bronze's; a fourth place plays none.
        if (rowIndex < MEDAL_COUNT) {
            VoiceOver::Instance()->Play(MEDAL_VOICES[rowIndex], 1, 10);
        }
    } else {
        // A medal score stands for a stranger of any look.
        CustomizationOptions stranger;
        // A new look is built on every fill; none is kept between calls.
        stranger.Randomize(static_cast<CustomizationOptions::RandomizeOptions>(0x7f));
        ShowLook(row, stranger);
        if (rowIndex < MEDAL_COUNT) {
            // Names go by row, not by medal: the medal score in row 2 shows the third name, and
            // the score moved to row 3 is hidden.
            OverlayMenu::SetText(row, "PlayerName", medalNames[rowIndex].c_str());
        } else {
            OverlayMenu::SetVisible(row, false);
        }
    }
    // The colour is applied to all three labels after their texts are set; a missing label is
    // skipped.
    for (const char* text : {"Rank", "PlayerName", "Score"}) {
        if (MenuText* const label = OverlayMenu::TextOf(row, text)) {
            label->textColor = colour;
        }
    }
}

void Ranking::ShowMedal(MenuItem* row, int rank) const {
    MenuImage* const image = dynamic_cast<MenuImage*>(row->GetChild("MedalImage"));
    if (image == nullptr) {
        return;
    }
    // Ranks 1 to 3 show medals[rank - 1]; rank 4, or the -1 of an unranked item, hides the image.
    const bool hasMedal = rank >= 1 && rank <= MEDAL_COUNT;
    if (hasMedal) {
        image->ChangeTexture(medals[rank - 1], -1);
    }
    OverlayMenu::SetVisible(image, hasMedal);
}

String Ranking::FormatString(float value, Highscore::DisplayFormat format) const {
    return Highscore::FormatString(value, format);
}
