#pragma once
#include "Library/Base/FactoryRegister.h"
#include "Library/Base/Object.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/RenderStatesFwd.h"
#include "Library/Menu/MenuRect.h"
#include "Library/Message/MessageListener.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

#include <vector>

class Menu;
class MenuEffect;
class MenuTraversalState;
class Texture;

// The base of every element of a menu screen: images, texts, buttons, containers and the HUD
// elements derive from it. Items form a tree below their menu's root item; each has a design
// rectangle aligned to the screen, or inside its parent as if the parent were the screen,
// seven bool states, a message and an effect per event, and an optional fade effect of its
// own. The update pass hit-tests the pointer and turns it into cursor events; the render pass
// draws the tree lowest z layer first.
//
// An item owns its children and its fade effect; the effects it runs belong to the menu and
// are only referenced.
class MenuItem : public Object, public MessageListener {
public:
    static constexpr const char* CLASS_NAME = "MenuItem";

    enum BoolState : int {
        STATE_ENABLED = 0,
        STATE_VISIBLE = 1,
        STATE_SELECTED = 2,
        STATE_SELECTABLE = 3,
        STATE_INTERACTIVE = 4,
        STATE_ACTIVATED = 5,
        STATE_DYNAMIC = 6,
        STATE_COUNT = 7,
    };

    enum EventType : int {
        ET_UPDATE = 0,
        ET_CONFIRMED = 1,
        ET_SELECTED = 2,
        ET_DESELECTED = 3,
        ET_CURSOR_ENTER = 4,
        ET_CURSOR_LEAVE = 5,
        ET_CURSOR_MOVE = 6,
        ET_CURSOR_CLICK = 7,
        ET_CURSOR_DOWN = 8,
        ET_CURSOR_UP = 9,
        ET_FADE_IN = 10,
        ET_FADE_OUT = 11,
        ET_COUNT = 12,
    };

    enum Platform : int {
        PLATFORM_ALL = 0,
        PLATFORM_PC = 1,
        PLATFORM_WII = 2,
    };

    // The actions the pass reads for the pointer's buttons.
    static constexpr int ACTION_CLICK = 38;
    static constexpr int ACTION_HELD = 39;

    MenuItem();
    // Destroys the fade effect and the sub-tree; does not leave the parent's list, so an item
    // destroyed on its own is detached (RemoveChild) first.
    ~MenuItem() override;
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    // Registers the class and the library's widgets in the item and the Object factories
    // (once).
    static void Register();
    // Registers T under its class name in the item and the Object factories (once).
    template <class T>
    static void RegisterItemClass();

    void Serialize(Serializer* serializer, const char* section) override;

    virtual void SetBoolState(BoolState state, bool flag, bool recursively);
    virtual bool GetBoolState(BoolState state) const;
    // Not handled by the base.
    bool OnMessage(int message, void* data) override;
    virtual void InstantiateEffects();
    virtual void OnCursorEnter(const Vector2& position);
    virtual void OnCursorLeave(const Vector2& position);
    virtual void OnCursorMove(const Vector2& position);
    virtual void OnCursorClick(const Vector2& position);
    virtual void OnCursorDown(const Vector2& position);
    virtual void OnConfirmed();
    virtual void OnMenuLoaded();
    virtual void LoadAssets();
    virtual void UnloadAssets();
    // The item's own work in a pass; nothing in the base.
    virtual void DoUpdate(MenuTraversalState* state);
    virtual void DoRender(MenuTraversalState* state);
    virtual void ClearEffects();
    virtual void HandleInputEvents(MenuTraversalState* state);
    virtual void UpdateAlignedRect(MenuTraversalState* state);
    // Starts the event's effect from the menu; null when there is none.
    virtual MenuEffect* StartEventEffect(EventType type);
    virtual void SetMenu(Menu* newMenu);
    // A menu shown inside this item is being destroyed; containers forget it. Nothing in the
    // base.
    virtual void OnMenuLost(Menu* lostMenu);

    // ---- the tree ----
    // Leaves the old parent's list and joins the end of the new one's; null only detaches.
    void SetParent(MenuItem* newParent);
    void AddChild(MenuItem* child);
    // Detaches the child without destroying it.
    void RemoveChild(MenuItem* child);
    // Null for an index out of range.
    MenuItem* GetChild(unsigned int index) const;
    // The first item of the sub-tree (depth first) named itemName or ending in '|' itemName.
    MenuItem* GetChild(const char* itemName) const;
    unsigned int GetChildCount() const { return static_cast<unsigned int>(children.size()); }
    // Whether item is an ancestor of this item.
    bool IsInParentLine(const MenuItem* item) const;
    MenuItem* GetParent() const { return parent; }
    Menu* GetMenu() const { return menu; }

    // ---- states and events ----
    bool IsItemSelected(bool checkParent) const;
    // Leaves and deselects this item and its sub-tree.
    void DeselectAll();
    void SendEventMessage(EventType type);
    void SetEventMessage(EventType type, const String& message);
    const String& GetEventMessage(EventType type) const;
    void SetEventEffect(EventType type, const String& effectName);

    // ---- effects ----
    void ApplyEffect(MenuEffect* effect, bool start);
    void AddEffect(MenuEffect* effect);
    // Out of the lists of this item and its whole sub-tree.
    void RemoveEffect(MenuEffect* effect);
    void AddQueuedEffects();
    void InstantiateFadeEffect();
    void OnFadeIn();
    void OnFadeOut();
    bool IsFading(bool recursively) const;
    void PushEffects(MenuTraversalState* state);
    void PopEffects(MenuTraversalState* state);
    const std::vector<MenuEffect*>& GetEffects() const { return effects; }
    MenuEffect* GetFadeEffect() const { return fadeEffect; }

    // ---- the passes ----
    void Update(MenuTraversalState* state);
    void Render(MenuTraversalState* state);
    void UpdateChildren(MenuTraversalState* state);
    void RenderChildren(MenuTraversalState* state);
    void PushInputPos(MenuItem* item, MenuTraversalState* state);
    void PopInputPos(MenuTraversalState* state);
    bool IsInputInside(MenuTraversalState* state) const;
    bool IsInputInsideChildren(MenuTraversalState* state);
    static bool SortByZLayer(const MenuItem* a, const MenuItem* b);

    // ---- drawing helpers for derived items ----
    // uvRect in texels; an empty size means the whole texture.
    static void FillUVs(Vector2* uvs, const FRect& uvRect, Texture* texture);
    // Linear filtering, or point sampling without mip-maps (sharp pixel art and text).
    static void SetFilteringRenderStates(bool filter, RenderStatesBuffer* rs);
    // The colour tinted by the pass, once per corner.
    static void FillColors(Color* renderColors, const Color& color, MenuTraversalState* state);
    // A rectangle of this item's design space aligned the way the item's own is.
    void ApplyParentAlignment(const MenuRect& itemRect, MenuRect& alignedItemRect);

    Align2d::Specifier alignment;
    MenuRect alignedRect;
    MenuRect rect;
    FRect clickMargin;
    int tabOrder = 0;
    Platform platform = PLATFORM_ALL;
    bool inputInsideLastUpdate = false;
    // Draws the item's outline in its border colour at half strength, so that a screen's
    // layout can be seen before its items have pictures.
    bool debugDraw = false;
    bool disableSound = false;
    String confirmSound;
    Color borderColor;
    bool renderBorderOnSelected = false;
    FRect screenRect;
    bool calculateScreenRect = false;
    bool wasScreenRectCalculated = false;
    String fadeEffectParams;
    void* userData = nullptr;
    int zLayer = 0;

protected:
    // Whether the anchor is one of the screen's points, whose rectangles are screen positions.
    bool IsScreenAnchored() const;
    // An item anchored to the screen, or aligned to its full extent on an axis, stands at its
    // screen position wherever its parent is: a translation that cancels the parent's place
    // goes under it (and its effects and children). Both passes and the hit test of a parent's
    // children push the same one, so that the pointer meets every item where it is drawn.
    // Answers whether one was pushed.
    bool PushScreenPlacement(MenuTraversalState* state) const;
    // Draws the selection border along the click area.
    void RenderBorder(MenuTraversalState* state);
    // Draws the four edges of a rectangle of the current space, one pixel wide, inside it.
    static void RenderOutline(MenuTraversalState* state, const FRect& area, const Color& color);
    void CalculateScreenRect(MenuTraversalState* state);

    Menu* menu = nullptr;
    MenuItem* parent = nullptr;
    std::vector<MenuItem*> children;
    bool boolStates[STATE_COUNT] = {};
    String eventMessages[ET_COUNT];
    String eventEffects[ET_COUNT];
    std::vector<MenuEffect*> effects;
    std::vector<MenuEffect*> queuedEffects;
    MenuEffect* fadeEffect = nullptr;
    // The sorted copy of the children of the render pass, kept so that a steady frame reuses
    // its room.
    std::vector<MenuItem*> renderOrder;
};

template <class T>
void MenuItem::RegisterItemClass() {
    FactoryRegister<MenuItem, T>::RegisterOnce(T::CLASS_NAME);
    FactoryRegister<Object, T>::RegisterOnce(T::CLASS_NAME);
}
