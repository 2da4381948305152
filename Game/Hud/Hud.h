#pragma once
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Math/Vector2.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"

#include <vector>

class HudBalanceIndicator;
class HudBullets;
class HudCountdown;
class HudFreeStyleCounter;
class HudFreeStyleMulti;
class HudIngameTutorial;
class HudItem;
class HudMap;
class HudPlayer;
class HudPrewind;
class HudPulseIndicator;
class HudRythmIndicator;
class HudScore;
class HudShootingInfo;
class HudText;
class HudTimer;
class HudTrickStatus;
class Menu;
class MenuItem;

// The in-race head-up display of one discipline: a thin layer over the menu system. Its
// pictures are ordinary items of the HUD menus ("gamehud" first), drawn by the menu manager;
// the HUD adds elements that drive those items, a ring of floating texts that rise and fade
// along the menu helper's HUD curves, and a way to draw one HUD text at once.
//
// The discipline makes one HUD when it starts, asks for the elements it needs with the Show
// functions while setting up, keeps the pointers they return and drives the elements from
// then on; Update and Render2d run every frame.
class Hud {
public:
    // The colour of a HUD text; it chooses the font, which carries the colour.
    enum TextColor : int {
        TC_POSITIVE = 0,
        TC_NEGATIVE = 1,
        TC_NEUTRAL = 2,
        TC_COUNT = 3,
    };

    // One slot of the ring of floating texts; free once its life time is reached.
    struct InGameText {
        String text;
        Vector2 pos;
        TextColor color = TC_NEUTRAL;
        float lifeTime = 0.0f;
        float totalLifeTime = 0.0f;
        float scale = 1.0f;

        bool IsAlive() const { return lifeTime < totalLifeTime; }
    };

    static constexpr const char* GLOBAL_MENU = "gamehud";
    static constexpr unsigned int INGAME_TEXT_COUNT = 16;
    static constexpr float INGAME_TEXT_LIFE_TIME = 3.0f;
    // Each slot keeps room for this many characters from the start, so that adding a text
    // never allocates; a longer text is cut.
    static constexpr unsigned int MAX_INGAME_TEXT_LENGTH = 127;
    // Drawn HUD texts are this much larger than their scale says.
    static constexpr float TEXT_SCALE = 1.4f;

    Hud();
    virtual ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // A further HUD menu, loaded with its top-level items hidden; "gamehud" stays in front.
    void AddMenu(const String& name);
    // The HUD owns the element from now on.
    void AddItem(HudItem* element);

    // Each wraps the HUD menus' item of its name in a new element, showing the item when show
    // is set. A name the menus lack gives an inert element (reported).
    HudTimer* ShowTimer(bool show);
    HudScore* ShowScore(bool show);
    HudIngameTutorial* ShowIngameTutorial(bool show);
    HudTrickStatus* ShowFreeStyleStatus(bool show);
    HudFreeStyleCounter* ShowFreeStyleCounter(bool show);
    HudFreeStyleMulti* ShowFreeStyleMulti(bool show);
    HudPrewind* ShowPrewindHud(bool show);
    HudPulseIndicator* ShowPulseIndicator(bool show);
    HudBullets* ShowBullets(bool show);
    HudBalanceIndicator* ShowBalanceIndicator(bool show);
    HudMap* ShowMap(bool show);
    HudPlayer* ShowPlayerHud(bool show);
    HudCountdown* ShowCountdown(bool show);
    HudRythmIndicator* ShowRythmIndicator(bool show);
    HudShootingInfo* ShowShootingInfo(bool show);

    // A free-standing text on a new item of the global menu, owned by its element; its look is
    // set with HudText::SetStyle.
    HudText* AddText(const String& text, Align2d::Anchor anchor, const FRect& rect);
    // Starts a floating text for three seconds in the next slot of the ring, which overwrites
    // the oldest when all are alive.
    void AddIngameText(const String& text, const Vector2& position, Align2d::Anchor anchor, TextColor color,
                       float scale);
    void ClearAllInagmeText();
    // Deletes every element and frees every text.
    void Clear();

    MenuItem* FindItemInMenus(const String& name) const;
    // Names match ignoring case.
    HudItem* FindItem(const String& name) const;
    void SetItemEnabled(const String& name, bool enabled);
    Menu* GetGlobalMenu() const;
    void SetVisible(bool visible);

    void Update(float deltaTime);
    void Render2d();
    // Draws one text now, centred on the position, in the HUD's style.
    static void RenderHudText(const String& text, const Vector2& position, Align2d::Anchor anchor,
                              TextColor color, float scale, float alpha);
    // How wide RenderHudText draws the text at that scale.
    static float HudTextWidth(const String& text, float scale, TextColor color);

    bool IsVisible() const { return visible; }
    const std::vector<Menu*>& GetMenus() const { return menus; }
    const std::vector<HudItem*>& GetItems() const { return items; }
    const InGameText& GetIngameText(unsigned int index) const { return ingameTexts[index % INGAME_TEXT_COUNT]; }
    unsigned int GetIngameTextIndex() const { return ingameTextIdx; }

private:
    // The element of class T on the item of that name (see the Show functions).
    template <class T>
    T* ShowElement(const char* itemName, bool show) {
        MenuItem* const found = FindShownItem(itemName, show);
        T* const element = new T(found, String(itemName), false);
        AddItem(element);
        return element;
    }
    // The item of that name, made visible when show is set; null, reported, when the HUD
    // menus lack it.
    MenuItem* FindShownItem(const char* itemName, bool show) const;

    std::vector<Menu*> menus;
    std::vector<HudItem*> items;
    InGameText ingameTexts[INGAME_TEXT_COUNT];
    unsigned int ingameTextIdx = 0;
    bool visible = true;
};
