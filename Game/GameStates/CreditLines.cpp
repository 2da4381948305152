#include "Game/GameStates/CreditLines.h"

#include "Library/Debug/Debug.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuText.h"
#include "Library/Text/TextManager.h"

#include <cstdio>

namespace {

constexpr int CREDIT_LINE_NAME_SIZE = 24;

// Shows credit line n, or nothing when the database has no such line; false for none. The
// item draws the database's text by its id, so a line going round allocates nothing.
bool ShowCreditLine(MenuText* field, unsigned int line) {
    const int id = CreditLines::FIRST_CREDIT_TEXT + static_cast<int>(line);
    const bool exists = TextManager::Instance()->HasText(id, 0);
    field->text = String();
    field->textId = exists ? id : -1;
    return exists;
}

}  // namespace

// Stops at the first id without a text, so a gap ends the count; returns 0 when id 200000 has
// none.
int CreditLines::CountCreditLines() {
    const TextManager* const texts = TextManager::Instance();
    int count = 0;
    while (texts->HasText(FIRST_CREDIT_TEXT + count, 0)) {
        ++count;
    }
    return count;
}

void CreditLines::Start(const Menu* menu) {
    for (int i = 0; i < TEXT_FIELDS; ++i) {
        char name[CREDIT_LINE_NAME_SIZE];
        std::snprintf(name, sizeof(name), "MenuText%i", i);
        fields[i] = menu != nullptr ? dynamic_cast<MenuText*>(menu->GetItem(name)) : nullptr;
        if (fields[i] == nullptr) {
            Warning("CreditLines: the credits menu has no text item \"%s\"\n", name);
            continue;
        }
        ShowCreditLine(fields[i], static_cast<unsigned int>(i));
        fields[i]->rect.rect.x = LINE_X;
        // Item i starts i spacings below the screen: item 13 sits at 576 + 650 = 1226.
        fields[i]->rect.rect.y = SCREEN_HEIGHT + LINE_SPACING * static_cast<float>(i);
    }
    nextLine = TEXT_FIELDS;
}

CreditLines::Wrap CreditLines::ScrollLine(int index, float distance) {
    MenuText* const field = index >= 0 && index < TEXT_FIELDS ? fields[index] : nullptr;
    if (field == nullptr) {
        return WRAP_NONE;
    }
    field->rect.rect.y -= distance;
    if (field->rect.rect.y >= TOP_EDGE) {
        return WRAP_NONE;
    }
    // Moving down by the ring's 700 keeps the 50 spacing among the items: an item at -51 lands at
    // 649.
    field->rect.rect.y += RING_HEIGHT;
    // On failure nextLine is not advanced, so every later wrap asks for the same missing line and
    // reports WRAP_EMPTY again.
    if (!ShowCreditLine(field, nextLine)) {
        return WRAP_EMPTY;
    }
    ++nextLine;
    return WRAP_CREDIT;
}
