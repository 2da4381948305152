/*
 * Shows an event's highscore table in its overlay menu and merges race results into it. Each
 * player's result is built from their character and score and merged by the table. The new table
 * positions are kept in playerRanks, and AddPlayerEntries scrolls so the best of them is in view
 * before UpdateMenu refills the five rows. Input comes from polled buttons in Update or from menu
 * messages in OnMessage, and both lead to the same scroll and continue steps. While a popup or a
 * storage error is up, Show and Update do nothing.
 */
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/HighscoreTable.h"
#include "Game/Disciplines/OverlayMenu.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameStates/MenuPortrait.h"
#include "Game/GameStates/SaveLoadErrorMenuLogic.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"
#include "Library/PopupMessage/PopupMessage.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// The id is looked up by name on every call.
bool Is(int message, const char* name) {
    return message == MessageServer::Instance()->GetMessageId(name);
}

// Scores come from save files: a value beyond the integers is held at their ends instead of
// being converted out of range.
int Truncate(double value) {
    // NaN fails every comparison, so it lands here with the values at or below INT_MIN, and value
    // != value picks it out as 0. Inside the range the cast truncates toward zero: 3.7 gives 3 and
    // -3.7 gives -3.
    if (!(value > static_cast<double>(INT_MIN))) {
        return value != value ? 0 : INT_MIN;
    }
    return value < static_cast<double>(INT_MAX) ? static_cast<int>(value) : INT_MAX;
}

// Whether a format from the text database takes nothing but up to three integers: "%%", or
// '%' with flags, a width and a d or i. Anything else would read arguments that are not there.
bool TakesThreeIntegers(const char* format) {
    int conversions = 0;
    for (const char* c = format; *c != '\0'; ++c) {
        if (*c != '%') {
            continue;
        }
        // A '%' at the very end leaves c on the terminator, which is no d or i, so the format is
        // refused instead of being read past its end.
        ++c;
        if (*c == '%') {
            continue;
        }
        while (*c == '0' || *c == '-' || *c == '+' || *c == ' ') {
            ++c;
        }
        while (*c >= '0' && *c <= '9') {
            ++c;
        }
        // Fewer than three conversions pass, because snprintf ignores unused arguments; a fourth
        // conversion or any other letter fails.
        if ((*c != 'd' && *c != 'i') || ++conversions > 3) {
            return false;
        }
    }
    return true;
}

String TimeText(float value) {
    // value is in seconds. For 125.5 this gives minutes 2, rest 5.5, seconds 5 and hundredths 50,
    // which the fallback format writes as 2:05.50.
    const float minutes = std::floor(value / 60.0f);
    const float rest = value - 60.0f * minutes;
    const int seconds = Truncate(rest);
    const int hundredths = Truncate(100.0f * (rest - static_cast<float>(seconds)));
    const char* format = TextManager::Instance()->GetText(Highscore::TIME_FORMAT_TEXT, 0);
    if (format == nullptr || !TakesThreeIntegers(format)) {
        format = "%d:%02d.%02d";
    }
    char text[128];
    std::snprintf(text, sizeof(text), format, Truncate(minutes), seconds, hundredths);
    return String(text);
}

// Bit i of a returned action set stands for CONTROLS[i]: 1 is scroll up, 2 is scroll down and 4 is
// continue.
const int CONTROLS[] = {Highscore::ACTION_SCROLL_UP, Highscore::ACTION_SCROLL_DOWN, Highscore::ACTION_CONTINUE};

}  // namespace

Highscore::Highscore(bool _show, int _currentEventIndex, bool _inGame)
    : currentEventIndex(_currentEventIndex), inGame(_inGame) {
    // menu may be null here, so every later use checks it or goes through LoadedMenu. If Show is
    // blocked, shouldShow stays false.
    menu = MenuManager::Instance()->LoadMenu(MENU_NAME, false);
    Show(_show);
    if (menu != nullptr) {
        // Back is offered only outside a race; Continue and the title background appear only
        // during one.
        OverlayMenu::SetAvailable(menu->GetItem("Back"), !inGame);
        OverlayMenu::SetVisible(menu, "Continue", inGame);
        OverlayMenu::SetVisible(menu, "TitleBackground", inGame);
    }
    // playerRanks has no initializer, so it must be filled before BestPlayerIndex or IsPlayerEntry
    // reads it.
    ResetPlayerRanks();
}

Highscore::~Highscore() {
    OverlayMenu::Unload(menu, MENU_NAME);
}

Menu* Highscore::LoadedMenu() {
    // Once the manager drops the menu, menu becomes null for good, so later calls skip it even if
    // a menu of that name is loaded again.
    menu = OverlayMenu::StillLoaded(menu, MENU_NAME);
    return menu;
}

bool Highscore::IsBlocked() {
    return PopupMessage::popupMessageShown || SaveGameManager::Instance()->fileSystemError;
}

void Highscore::Show(bool _flag) {
    if (IsBlocked()) {
        return;
    }
    // shouldShow is still set when the menu is gone, but not when blocked.
    if (Menu* const shown = LoadedMenu()) {
        OverlayMenu::Display(shown, MENU_NAME, _flag);
        OverlayMenu::SetVisible(shown, "Background", _flag && inGame);
    }
    shouldShow = _flag;
}

bool Highscore::IsShown() const {
    return OverlayMenu::StillLoaded(menu, MENU_NAME) != nullptr && menu->menuVisible;
}

void Highscore::Update(float, bool fromMenu) {
    if (IsBlocked()) {
        return;
    }
    // From the main menu only remote 0 is read. During a race the first active player pressing any
    // of the three controls is read.
    unsigned int given = 0;
    if (fromMenu) {
        for (int i = 0; i < 3; ++i) {
            given |= OverlayMenu::Gives(0, CONTROLS[i]) ? 1u << i : 0u;
        }
    } else {
        given = OverlayMenu::FirstActivePlayerActions(CONTROLS, 3);
    }
    // If scroll up and down come in the same frame, both run; this nets to zero unless the offset
    // sat at an end.
    if ((given & 1u) != 0) {
        ScrollUp();
    }
    if ((given & 2u) != 0) {
        ScrollDown();
    }
    if ((given & 4u) != 0) {
        // From the main menu, continue closes the overlay. During a race it only clears shouldShow
        // and leaves hiding to the owner.
        if (fromMenu) {
            Show(false);
        } else {
            Continue();
        }
    }
}

bool Highscore::OnMessage(int message, void*) {
    if (Is(message, "HighscoreScrollUp")) {
        ScrollUp();
        return true;
    }
    if (Is(message, "HighscoreScrollDown")) {
        ScrollDown();
        return true;
    }
    // During a race the continue message is not taken, so it falls through to false.
    if (!inGame && Is(message, "HighscoreContinue")) {
        Continue();
        Show(false);
        return true;
    }
    return false;
}

void Highscore::ScrollUp() {
    scrollOffset = std::clamp(scrollOffset - 1, 0, MAX_SCROLL_OFFSET);
    UpdateMenu();
}

void Highscore::ScrollDown() {
    scrollOffset = std::clamp(scrollOffset + 1, 0, MAX_SCROLL_OFFSET);
    UpdateMenu();
}

void Highscore::ResetPlayerRanks() {
    std::fill(playerRanks, playerRanks + PLAYER_COUNT, NO_RANK);
}

HighscoreEntry Highscore::EntryOf(int playerIndex) {
    CharacterManager* const characters = CharacterManager::Instance();
    // rank stays 0 here, because the table recomputes ranks from the scores when it merges.
    const unsigned int character = characters->GetCurrentCharacter(static_cast<unsigned int>(playerIndex));
    HighscoreEntry entry;
    entry.playerName = characters->GetCustomizationOptions(character).GetName();
    entry.score = PlayerLogic::Instance()->GetScore(playerIndex);
    entry.characterIndex = static_cast<int>(character);
    return entry;
}

void Highscore::AddPlayerScore(int playerIndex, bool save) {
    HighscoreEntry entry = EntryOf(playerIndex);
    // This one result takes slot 0 of playerRanks whatever playerIndex is, since highlighting only
    // asks whether any slot matches.
    AddPlayerEntries(&entry, 1);
    if (save) {
        Save();
    }
}

void Highscore::AddPlayerScores() {
    HighscoreEntry entries[PLAYER_COUNT];
    // Players 0 up to the human count, at most four, are entered. The profile is saved even when
    // nobody entered.
    const int count = std::clamp(PlayerLogic::Instance()->GetHumanPlayerCount(), 0, PLAYER_COUNT);
    for (int player = 0; player < count; ++player) {
        entries[player] = EntryOf(player);
    }
    AddPlayerEntries(entries, count);
    Save();
}

void Highscore::AddPlayerEntries(HighscoreEntry* entries, int entryCount) {
    // Positions are table indices 0 to 9, and NO_RANK equals the table's NOT_ENTERED, so a result
    // that did not enter keeps NO_RANK. With no table, every slot stays NO_RANK.
    ResetPlayerRanks();
    const int count = std::clamp(entryCount, 0, PLAYER_COUNT);
    for (int i = 0; i < count && highscoreTable != nullptr; ++i) {
        const int rank = highscoreTable->Merge(entries[i], highestWins);
        playerRanks[i] = rank;
        // The new entry pushed the earlier players' entries at or below it down one line.
        for (int j = 0; j < i; ++j) {
            // Say player 0 entered at index 3 and player 1 then enters at index 1: player 0 moves
            // to 4. A line pushed from 9 becomes 10, which is NO_RANK, matching its drop off the
            // table.
            if (playerRanks[j] >= rank && playerRanks[j] != NO_RANK) {
                ++playerRanks[j];
            }
        }
    }
    // This aims to put the best new line in the third row: index 6 gives offset 4, which shows
    // indices 4 to 8. When nobody entered, slot 0 holds 10 and the offset clamps to 5.
    scrollOffset = std::clamp(playerRanks[BestPlayerIndex()] - 2, 0, MAX_SCROLL_OFFSET);
    UpdateMenu();
}

int Highscore::BestPlayerIndex() const {
    int best = 0;
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        // Picks the lowest position below NO_RANK, taking the earlier player on a tie; returns 0
        // when nobody entered.
        if (playerRanks[i] < NO_RANK && (playerRanks[best] >= NO_RANK || playerRanks[i] < playerRanks[best])) {
            best = i;
        }
    }
    return best;
}

void Highscore::Save() {
    SaveGameManager* const saves = SaveGameManager::Instance();
    // Nothing is saved unless the save manager reports STATUS_OK. A failed profile save opens the
    // save error menu.
    if (saves->GetStatus() == STATUS_OK && !saves->SaveProfile(0)) {
        MenuManager::Instance()->ShowMenu(SaveLoadErrorMenuLogic::MENU_NAME, 0, false);
    }
}

float Highscore::GetBestScore() const {
    return highscoreTable != nullptr ? highscoreTable->GetBestScore() : HighscoreEntry::EMPTY_SCORE;
}

float Highscore::ApplyDisplayFormat(float value, DisplayFormat format) {
    // Rounds half up by adding 0.5 and truncating: 2.5 gives 3 and 2.4 gives 2, but -2.6 gives -2.
    // Other formats pass the value through.
    return format == DISPLAYFORMAT_INT ? static_cast<float>(Truncate(value + 0.5f)) : value;
}

String Highscore::FormatString(float value, DisplayFormat format) {
    switch (format) {
        case DISPLAYFORMAT_INT:
            return String(Truncate(value + 0.5f));
        case DISPLAYFORMAT_FLOAT: {
            char text[64];
            std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value));
            return String(text);
        }
        case DISPLAYFORMAT_TIME:
            return TimeText(value);
        default:
            return String("0");
    }
}

bool Highscore::IsPlayerEntry(int entryIndex) const {
    // NO_RANK (10) never matches an index from 0 to 9.
    return std::find(playerRanks, playerRanks + PLAYER_COUNT, entryIndex) != playerRanks + PLAYER_COUNT;
}

void Highscore::UpdateMenu() {
    if (LoadedMenu() == nullptr || highscoreTable == nullptr) {
        return;
    }
    const DisciplineEvent* const event =
        currentEventIndex >= 0 ? EventLogic::Instance()->GetEventByIndex(static_cast<unsigned int>(currentEventIndex))
                               : nullptr;
    if (event != nullptr) {
        // The event name is set only when an event index was given and the event logic finds that
        // event.
        OverlayMenu::SetText(menu->GetRootItem(), "EventName", event->GetCompetitionAndStage(event->event - 1, false).c_str());
    }
    // Empty lines continue the numbering after the last filled rank.
    int ranks[HighscoreTable::ENTRY_COUNT];
    int counter = 0;
    // Filled ranks 1, 1, 3 followed by empty lines give the empty ones 4, 5 and so on, because
    // counter tracks the highest filled rank.
    for (int i = 0; i < HighscoreTable::ENTRY_COUNT; ++i) {
        const HighscoreEntry* const entry = highscoreTable->GetEntry(i);
        if (HighscoreTable::IsEmpty(*entry)) {
            ranks[i] = ++counter;
        } else {
            counter = std::max(counter, entry->rank);
            ranks[i] = entry->rank;
        }
    }
    for (int row = 0; row < VISIBLE_ROWS; ++row) {
        char rowName[24];
        std::snprintf(rowName, sizeof(rowName), "Entry%d", row + 1);
        // scrollOffset is at most 5 and row at most 4, so the index stays within the ten lines;
        // FillRow relies on this when it dereferences the entry.
        const int entryIndex = scrollOffset + row;
        FillRow(menu->GetItem(rowName), entryIndex, ranks[entryIndex]);
    }
}

void Highscore::FillRow(MenuItem* row, int entryIndex, int rank) {
    if (row == nullptr) {
        return;
    }
    const HighscoreEntry& entry = *highscoreTable->GetEntry(entryIndex);
    const Color& colour = IsPlayerEntry(entryIndex) ? OverlayMenu::PLAYER_COLOUR : OverlayMenu::ROW_COLOUR;
    char rankText[16];
    std::snprintf(rankText, sizeof(rankText), "%d.", rank);
    OverlayMenu::SetText(row, "Rank", rankText, colour);
    const bool empty = HighscoreTable::IsEmpty(entry);
    OverlayMenu::SetText(row, "PlayerName",
                         empty ? TextManager::Instance()->GetText(EMPTY_NAME_TEXT, 0) : entry.playerName.c_str(), colour);
    OverlayMenu::SetText(row, "Score", empty ? "-" : FormatString(entry.score, displayFormat).c_str(), colour);
    MenuPortrait* const portrait = dynamic_cast<MenuPortrait*>(row->GetChild("Portrait"));
    if (portrait == nullptr) {
        return;
    }
    // A character index from a save file that names no slot shows no portrait.
    const bool hasCharacter = entry.characterIndex >= 0 && entry.characterIndex < CharacterManager::SLOT_COUNT;
    if (hasCharacter) {
        CharacterManager* const characters = CharacterManager::Instance();
        const unsigned int slot = static_cast<unsigned int>(entry.characterIndex);
        portrait->isUsed = characters->IsUsed(slot);
        portrait->SetCustomizationOptions(characters->GetCustomizationOptions(slot));
    }
    // Empty lines hold NO_CHARACTER, so they hide the portrait as well.
    OverlayMenu::SetVisible(portrait, hasCharacter);
}
