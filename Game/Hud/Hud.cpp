/*
 * Runs the HUD. The constructor loads "gamehud" as the first, global menu, and each Show call
 * wraps a named menu item in a new element the HUD owns. Update and Render2d drive the elements
 * and the ring of floating texts every frame. A file-wide count per menu name lets several HUDs
 * share one loaded menu, and the destructor deletes the elements before it releases the menus. All
 * HUD text goes through HudTextStyle, which sets up the text display for one scope and restores it
 * afterwards.
 */
#include "Game/Hud/Hud.h"

#include "Game/Hud/HudBalanceIndicator.h"
#include "Game/Hud/HudBullets.h"
#include "Game/Hud/HudCountdown.h"
#include "Game/Hud/HudFreeStyleCounter.h"
#include "Game/Hud/HudFreeStyleMulti.h"
#include "Game/Hud/HudIngameTutorial.h"
#include "Game/Hud/HudItem.h"
#include "Game/Hud/HudMap.h"
#include "Game/Hud/HudPlayer.h"
#include "Game/Hud/HudPrewind.h"
#include "Game/Hud/HudPulseIndicator.h"
#include "Game/Hud/HudRythmIndicator.h"
#include "Game/Hud/HudScore.h"
#include "Game/Hud/HudShootingInfo.h"
#include "Game/Hud/HudText.h"
#include "Game/Hud/HudTimer.h"
#include "Game/Hud/HudTrickStatus.h"
#include "Library/Debug/Debug.h"
#include "Library/Math/Math.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextDisplay.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

// Indexed by Hud::TextColor, so the order must match TC_POSITIVE, TC_NEGATIVE, TC_NEUTRAL.
constexpr const char* FONT_NAMES[Hud::TC_COUNT] = {"hudPositive", "hudNegative", "hudNeutral"};
constexpr const char* BASE_FONT = "hud";

// The text display as every HUD text is drawn: over the full screen, centred on a line, the
// block from the top. Restores what it found when it goes.
class HudTextStyle {
public:
    // The members save the display's rect and alignments before the body changes them, so the
    // destructor can restore them.
    HudTextStyle()
        : display(*TextDisplay::Instance()),
          savedRect(display.displayRect),
          savedHorizontal(display.horizontalAlignment),
          savedVertical(display.verticalAlignment),
          savedBlock(display.verticalBlockAlignment) {
        display.SetDisplayRect(Align2d::fullscreenRect);
        // The style is pushed after the rect is set and popped before it is restored, so the
        // scale, colour and font changes made here stay within this object's scope.
        display.PushStyle();
        display.horizontalAlignment = TextDisplay::CENTER;
        display.verticalAlignment = TextDisplay::TOP;
        display.verticalBlockAlignment = TextDisplay::TOP;
    }
    // Undoes the constructor in reverse order: first the style, then the alignments, then the
    // rect.
    ~HudTextStyle() {
        display.PopStyle();
        display.horizontalAlignment = savedHorizontal;
        display.verticalAlignment = savedVertical;
        display.verticalBlockAlignment = savedBlock;
        display.SetDisplayRect(savedRect);
    }
    HudTextStyle(const HudTextStyle&) = delete;
    HudTextStyle& operator=(const HudTextStyle&) = delete;

    // One text centred on (x, y) at the scale, in white of that opacity, in the colour's font.
    void Draw(const char* text, float x, float y, float scale, float alpha, Hud::TextColor color) {
        Scale(scale);
        const FRect area = display.GetTextArea(text);
        // The opacity is clamped to 0..255, e.g. alpha 0.5 gives 127 and alpha 1.3 gives 255.
        const int opacity = std::clamp(static_cast<int>(255.0f * alpha), 0, 255);
        display.fontStyle.textColor[0] = Color(255, 255, 255, opacity);
        display.fontStyle.textColor[1] = display.fontStyle.textColor[0];
        display.fontStyle.hasGradient = false;
        SetFont(color);
        // Text is centred within the full-screen display rect, so moving that rect's left edge by
        // half its width puts the line's centre on x; subtracting half the text height centres it
        // vertically on y.
        display.Draw(text, x - 0.5f * display.displayRect.width, y - 0.5f * area.height);
    }

    // The width of the text drawn at the scale in the colour's font.
    float Width(const char* text, float scale, Hud::TextColor color) {
        Scale(scale);
        SetFont(color);
        return display.GetTextArea(text).width;
    }

    TextDisplay& display;

private:
    void Scale(float scale) {
        // The scale is multiplied by the reference-to-screen factor and by 1.4, e.g. scale 1 on a
        // screen at factor 0.5 gives 0.7.
        display.fontStyle.scaleX = scale * Align2d::referenceToCurrentScaleUniform.x * Hud::TEXT_SCALE;
        display.fontStyle.scaleY = scale * Align2d::referenceToCurrentScaleUniform.y * Hud::TEXT_SCALE;
    }
    void SetFont(Hud::TextColor color) {
        display.SetFont(BASE_FONT);
        // A colour outside 0..2 keeps the base "hud" font rather than reading past the table.
        if (color >= Hud::TC_POSITIVE && color < Hud::TC_COUNT) {
            display.SetFont(FONT_NAMES[color]);
        }
    }

    FRect savedRect;
    TextDisplay::Alignment savedHorizontal;
    TextDisplay::Alignment savedVertical;
    TextDisplay::Alignment savedBlock;
};

// ANCHOR_NONE takes the position as given; any other anchor converts it through Align2d.
Vector2 ScreenPosition(const Vector2& position, Align2d::Anchor anchor) {
    return anchor == Align2d::ANCHOR_NONE ? position : Align2d::ConvertPosition(position, anchor, true);
}

// One living slot of the ring, moved, scaled and faded along the HUD curves by its age.
void DrawIngameText(HudTextStyle& style, const Hud::InGameText& slot) {
    // -1 at birth, 0 at half life, 1 at the end.
    const float u = Math::Clamp(2.0f * (slot.lifeTime / slot.totalLifeTime - 0.5f), -1.0f, 1.0f);
    // E.g. lifeTime 1.5 of 3 gives u = 0, the curves' midpoint; lifeTime 0 gives u = -1.
    MenuHelper* const curves = MenuHelper::Instance();
    const float x = slot.pos.x + curves->Evaluate(u, MenuHelper::HUD_X);
    const float y = slot.pos.y + curves->Evaluate(u, MenuHelper::HUD_Y);
    const float scale = slot.scale * curves->Evaluate(u, MenuHelper::HUD_SCALE);
    const float alpha = curves->Evaluate(u, MenuHelper::HUD_ALPHA);
    style.Draw(slot.text.c_str(), x, y, scale, alpha, slot.color);
}

// The HUD menus are the menu manager's, loaded once by name and shared by whoever asks: two HUDs
// alive at once (the next race's made before the last one's goes) hold the same "gamehud". Each
// HUD counts itself in on every menu it adds and out as it goes, and only the last one out
// unloads the menu: the other would go on drawing and driving a freed menu.
std::map<std::string, int>& MenuHolders() {
    // A function-local static, so it exists before the first HUD counts itself in.
    static std::map<std::string, int> holders;
    return holders;
}

// Whether the HUD going was the menu's last holder.
bool ReleaseMenu(const char* name) {
    std::map<std::string, int>& holders = MenuHolders();
    // A null name is counted under the empty key, the same key AddMenu uses for it.
    const auto held = holders.find(name != nullptr ? name : "");
    // A name that was never counted also reports the last holder, so the caller still unloads it.
    if (held == holders.end() || --held->second <= 0) {
        if (held != holders.end()) {
            holders.erase(held);
        }
        return true;
    }
    return false;
}

}  // namespace

Hud::Hud() {
    // Room for the global menu plus one further menu.
    menus.reserve(2);
    // Goes first, so menus.front() is always "gamehud" when it loads; GetGlobalMenu and the
    // front-most menu rely on that.
    AddMenu(String(GLOBAL_MENU));
    if (Menu* const global = GetGlobalMenu()) {
        global->allowSaving = false;
    }
    for (InGameText& slot : ingameTexts) {
        // Room for each slot's text is made up front, so AddIngameText can copy into it.
        HudItem::ReserveRoom(slot.text, MAX_INGAME_TEXT_LENGTH);
    }
}

Hud::~Hud() {
    // The elements are deleted before any menu is unloaded, since they hold the menus' items.
    Clear();
    for (Menu* menu : menus) {
        if (ReleaseMenu(menu->GetName())) {
            MenuManager::Instance()->UnloadMenu(menu->GetName(), false);
        }
    }
}

void Hud::AddMenu(const String& name) {
    MenuManager* const manager = MenuManager::Instance();
    Menu* const menu = manager->LoadMenu(name.c_str(), false);
    if (menu == nullptr) {
        Warning("Hud::AddMenu: the menu \"%s\" could not be loaded\n", name.c_str());
        return;
    }
    MenuItem* const root = menu->GetRootItem();
    // Every top-level item starts hidden; only the items the Show functions or AddText make
    // visible appear.
    for (unsigned int i = 0; i < root->GetChildCount(); ++i) {
        root->GetChild(i)->SetBoolState(MenuItem::STATE_VISIBLE, false, false);
    }
    menus.push_back(menu);
    // Counted only after a successful load, matching the one release per entry in menus that the
    // destructor makes.
    ++MenuHolders()[menu->GetName() != nullptr ? menu->GetName() : ""];
    manager->ShowMenu(name.c_str(), 0, false);
    // After each add the first menu is brought back to the front, so a later menu never covers the
    // global one.
    manager->BringMenuToFront(menus.front()->GetName(), false);
}

void Hud::AddItem(HudItem* element) { items.push_back(element); }

MenuItem* Hud::FindShownItem(const char* itemName, bool show) const {
    MenuItem* const found = FindItemInMenus(String(itemName));
    if (found == nullptr) {
        Warning("Hud: the HUD menus have no item \"%s\"; its element stays inert\n", itemName);
    } else if (show) {
        found->SetBoolState(MenuItem::STATE_VISIBLE, true, false);
    }
    return found;
}

HudTimer* Hud::ShowTimer(bool show) { return ShowElement<HudTimer>("Timer", show); }

// The "Timer" item carries both the time and the score text.
HudScore* Hud::ShowScore(bool show) { return ShowElement<HudScore>("Timer", show); }

HudTrickStatus* Hud::ShowFreeStyleStatus(bool show) { return ShowElement<HudTrickStatus>("TrickStatus", show); }

HudFreeStyleCounter* Hud::ShowFreeStyleCounter(bool show) { return ShowElement<HudFreeStyleCounter>("Score", show); }

HudFreeStyleMulti* Hud::ShowFreeStyleMulti(bool show) { return ShowElement<HudFreeStyleMulti>("FreeStyleMulti", show); }

HudCountdown* Hud::ShowCountdown(bool show) { return ShowElement<HudCountdown>("Countdown", show); }

HudIngameTutorial* Hud::ShowIngameTutorial(bool show) {
    return ShowElement<HudIngameTutorial>("IngameTutorial", show);
}

HudPulseIndicator* Hud::ShowPulseIndicator(bool show) {
    return ShowElement<HudPulseIndicator>("PulseIndicator", show);
}

HudBullets* Hud::ShowBullets(bool show) { return ShowElement<HudBullets>("Bullets", show); }

HudBalanceIndicator* Hud::ShowBalanceIndicator(bool show) {
    return ShowElement<HudBalanceIndicator>("BalanceIndicator", show);
}

HudRythmIndicator* Hud::ShowRythmIndicator(bool show) {
    return ShowElement<HudRythmIndicator>("RythmIndicator", show);
}

HudShootingInfo* Hud::ShowShootingInfo(bool show) { return ShowElement<HudShootingInfo>("ShootingInfo", show); }

HudPrewind* Hud::ShowPrewindHud(bool show) { return ShowElement<HudPrewind>("Prewind", show); }

HudMap* Hud::ShowMap(bool show) { return ShowElement<HudMap>("Map", show); }

HudPlayer* Hud::ShowPlayerHud(bool show) { return ShowElement<HudPlayer>("PlayerHud", show); }

HudText* Hud::AddText(const String& text, Align2d::Anchor anchor, const FRect& rect) {
    Menu* const global = GetGlobalMenu();
    // With no global menu, or when the item cannot be made, the element gets a null item.
    MenuItem* const textItem = global != nullptr ? global->CreateItem(String("MenuText")) : nullptr;
    if (textItem != nullptr) {
        textItem->SetBoolState(MenuItem::STATE_VISIBLE, true, false);
    }
    HudText* const element = new HudText(textItem, String(""), true);
    AddItem(element);
    element->SetValue(text);
    element->SetRect(anchor, rect);
    return element;
}

void Hud::AddIngameText(const String& text, const Vector2& position, Align2d::Anchor anchor, TextColor color,
                        float scale) {
    // The slot is overwritten whether or not it is still alive, so with all 16 alive the oldest
    // goes.
    InGameText& slot = ingameTexts[ingameTextIdx];
    if (text.GetLength() > MAX_INGAME_TEXT_LENGTH) {
        Warning("Hud::AddIngameText: a text of %u characters is cut to %u\n", text.GetLength(),
                MAX_INGAME_TEXT_LENGTH);
    }
    // Copies at most 127 characters into the room reserved in the constructor.
    slot.text.CopyFrom(text.c_str(), MAX_INGAME_TEXT_LENGTH);
    slot.pos = ScreenPosition(position, anchor);
    slot.color = color;
    slot.lifeTime = 0.0f;
    slot.totalLifeTime = INGAME_TEXT_LIFE_TIME;
    slot.scale = scale;
    // A mask works because 16 is a power of two: index 15 + 1 = 16, and 16 & 15 = 0.
    ingameTextIdx = (ingameTextIdx + 1) & (INGAME_TEXT_COUNT - 1);
}

void Hud::ClearAllInagmeText() {
    for (InGameText& slot : ingameTexts) {
        // Both times set to zero make IsAlive false (0 < 0), which frees the slot.
        slot.lifeTime = 0.0f;
        slot.totalLifeTime = 0.0f;
    }
    ingameTextIdx = 0;
}

void Hud::Clear() {
    for (HudItem* element : items) {
        delete element;
    }
    // Swapping with an empty vector releases the capacity as well, not just the pointers.
    std::vector<HudItem*>().swap(items);
    ClearAllInagmeText();
}

MenuItem* Hud::FindItemInMenus(const String& name) const {
    for (const Menu* menu : menus) {
        // Menus are searched in order, so an item in "gamehud" wins over one of the same name in a
        // later menu.
        if (MenuItem* const found = menu->GetItem(name.c_str())) {
            return found;
        }
    }
    return nullptr;
}

HudItem* Hud::FindItem(const String& name) const {
    for (HudItem* element : items) {
        if (element->GetName().CompareNoCase(name.c_str()) == 0) {
            return element;
        }
    }
    return nullptr;
}

void Hud::SetItemEnabled(const String& name, bool enabled) {
    HudItem* const element = FindItem(name);
    if (element == nullptr) {
        Warning("Hud::SetItemEnabled: Item not found");
        return;
    }
    element->SetEnabled(enabled);
}

// Null only when "gamehud" failed to load in the constructor.
Menu* Hud::GetGlobalMenu() const { return menus.empty() ? nullptr : menus.front(); }

void Hud::SetVisible(bool shown) {
    visible = shown;
    for (Menu* menu : menus) {
        // Hides the menus as well, since the menu manager draws their items and not Render2d.
        menu->menuVisible = shown;
    }
}

void Hud::Update(float deltaTime) {
    // The global menu is the manager's front menu and is updated there.
    for (size_t i = 1; i < menus.size(); ++i) {
        menus[i]->Update(deltaTime);
    }
    for (HudItem* element : items) {
        element->Update(deltaTime);
    }
    for (InGameText& slot : ingameTexts) {
        if (slot.IsAlive()) {
            // Time only advances on living slots, so a slot stops at its full life time, where
            // IsAlive turns false.
            slot.lifeTime += deltaTime;
        }
    }
}

void Hud::Render2d() {
    // Elements draw nothing while the HUD is hidden, but Update still advances them and the
    // floating texts.
    if (!visible) {
        return;
    }
    for (HudItem* element : items) {
        element->Render2d();
    }
    // One style serves every slot; its destructor restores the display once, after the loop.
    HudTextStyle style;
    for (const InGameText& slot : ingameTexts) {
        if (slot.IsAlive()) {
            DrawIngameText(style, slot);
        }
    }
}

float Hud::HudTextWidth(const String& text, float scale, TextColor color) {
    HudTextStyle style;
    return style.Width(text.c_str(), scale, color);
}

void Hud::RenderHudText(const String& text, const Vector2& position, Align2d::Anchor anchor, TextColor color,
                        float scale, float alpha) {
    HudTextStyle style;
    // The rotation is cleared here only, so a rotation left on the display is not applied to this
    // text; the style's destructor does not restore it.
    style.display.rotation = 0.0f;
    style.display.UpdateRotMatrix();
    const Vector2 at = ScreenPosition(position, anchor);
    style.Draw(text.c_str(), at.x, at.y, scale, alpha, color);
}
