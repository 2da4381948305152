/*
 * Implements the base of every menu item: a tree node that owns its children and its fade clone,
 * reads its layout, states, messages, effect names and sound from menu files, and runs the update
 * and render passes. Update goes depth first. It pushes the item's screen placement, effects and
 * pointer position onto the traversal state, handles input, runs DoUpdate and the children, then
 * pops in the opposite order. Render wraps DoRender and the children in the same pushes. Event
 * effects are the menu's shared ones: they are started or ended at once but join the item's list
 * only after its subtree has been updated.
 */
#include "Library/Menu/MenuItem.h"

#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/Texture.h"
#include "Library/Input/InputController.h"
#include "Library/Math/Math.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/MenuBackButton.h"
#include "Library/Menu/MenuCircleImage.h"
#include "Library/Menu/MenuContainer.h"
#include "Library/Menu/MenuKeyboard.h"
#include "Library/Menu/MenuMasterTemplate.h"
#include "Library/Menu/MenuGroup.h"
#include "Library/Menu/MenuOverlay.h"
#include "Library/Menu/MenuSlider.h"
#include "Library/Menu/MenuSwitch.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuEffect.h"
#include "Library/Menu/MenuGauge.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The keys of the event messages that files set, ET_UPDATE to ET_CURSOR_UP in order.
constexpr const char* MESSAGE_KEYS[] = {"OnUpdate",      "OnConfirmed",    "OnSelected",    "OnDeselected",
                                        "OnCursorEnter", "OnCursorLeave",  "OnCursorMove",  "OnCursorClick",
                                        "OnCursorDown",  "OnCursorUp"};

// Pairs a file key with the event slot it fills. No key fills ET_UPDATE, ET_CURSOR_MOVE or
// ET_FADE_OUT, so those slots are set only by SetEventEffect; OnFadeEffect names the effect that
// InstantiateFadeEffect clones.
struct EffectKey {
    const char* key;
    MenuItem::EventType type;
};

constexpr EffectKey EFFECT_KEYS[] = {
    {"OnConfirmedEffect", MenuItem::ET_CONFIRMED},       {"OnSelectedEffect", MenuItem::ET_SELECTED},
    {"OnDeselectedEffect", MenuItem::ET_DESELECTED},     {"OnCursorEnterEffect", MenuItem::ET_CURSOR_ENTER},
    {"OnCursorLeaveEffect", MenuItem::ET_CURSOR_LEAVE},  {"OnCursorClickEffect", MenuItem::ET_CURSOR_CLICK},
    {"OnCursorDownEffect", MenuItem::ET_CURSOR_DOWN},    {"OnCursorUpEffect", MenuItem::ET_CURSOR_UP},
    {"OnFadeEffect", MenuItem::ET_FADE_IN},
};

bool IsEventType(int type) {
    return type >= 0 && type < MenuItem::ET_COUNT;
}

bool IsBoolState(int state) {
    return state >= 0 && state < MenuItem::STATE_COUNT;
}

// Reads a bool state under its key.
void UpdateState(Serializer* serializer, const char* key, MenuItem* item, MenuItem::BoolState state) {
    // The current value goes in so that writing emits it; a read value is applied without
    // recursion, so each child keeps what its own section gives.
    bool flag = item->GetBoolState(state);
    serializer->Update(key, &flag);
    if (serializer->IsReading()) {
        item->SetBoolState(state, flag, false);
    }
}

// Only the first match goes; AddEffect keeps the effect list free of repeats.
void EraseFirst(std::vector<MenuEffect*>& list, const MenuEffect* effect) {
    const auto found = std::find(list.begin(), list.end(), effect);
    if (found != list.end()) {
        list.erase(found);
    }
}

// The layout of the screen's (or a parent's) reference and current sizes.
struct ScreenLayout {
    Vector2 referenceSize;
    Vector2 currentSize;
};

// Lays children out inside their parent as if the parent were the screen: its design size is
// the reference and its aligned size the current size. A parent without a design size of its
// own keeps the screen, so that no layout divides by zero.
class ParentScreen {
public:
    // The screen sizes are global, so the previous ones are saved for the destructor. Example: a
    // parent designed at 200 by 100 and aligned to 400 by 200 lays its children out as a 200 by
    // 100 screen shown at 400 by 200.
    ParentScreen(const FRect& design, const FRect& aligned) {
        saved.referenceSize = Align2d::referenceSize;
        saved.currentSize = Align2d::currentSize;
        active = design.width > 0.0f && design.height > 0.0f && aligned.width >= 0.0f && aligned.height >= 0.0f;
        if (active) {
            Align2d::SetReferenceScreen(design.width, design.height, aligned.width, aligned.height,
                                        Align2d::framebufferSize, Align2d::windowSize);
        }
    }
    // Restores only what the constructor changed, when the object leaves its scope, so it has to
    // live exactly around the alignment it serves.
    ~ParentScreen() {
        if (active) {
            Align2d::SetReferenceScreen(saved.referenceSize.x, saved.referenceSize.y, saved.currentSize.x,
                                        saved.currentSize.y, Align2d::framebufferSize, Align2d::windowSize);
        }
    }
    ParentScreen(const ParentScreen&) = delete;
    ParentScreen& operator=(const ParentScreen&) = delete;

private:
    ScreenLayout saved;
    bool active = false;
};

}  // namespace

// The click margin is given as fractions of the aligned size, so 0, 0, 1, 1 covers the whole
// rectangle.
MenuItem::MenuItem() : clickMargin(0.0f, 0.0f, 1.0f, 1.0f), borderColor(1.0f, 1.0f, 1.0f, 1.0f) {
    rect.rect.Set(10.0f, 10.0f, 64.0f, 64.0f);
    boolStates[STATE_ENABLED] = true;
    boolStates[STATE_VISIBLE] = true;
    boolStates[STATE_ACTIVATED] = true;
}

MenuItem::~MenuItem() {
    // The fade clone and every child still in the list belong to this item.
    delete fadeEffect;
    for (MenuItem* child : children) {
        // The child's own destructor must not reach back into this list.
        child->parent = nullptr;
        delete child;
    }
}

void MenuItem::Register() {
    RegisterItemClass<MenuItem>();
    RegisterItemClass<MenuImage>();
    RegisterItemClass<MenuText>();
    RegisterItemClass<MenuButton>();
    RegisterItemClass<MenuBackButton>();
    RegisterItemClass<MenuSwitch>();
    RegisterItemClass<MenuGroup>();
    RegisterItemClass<MenuOverlay>();
    RegisterItemClass<MenuCircleImage>();
    RegisterItemClass<MenuContainer>();
    RegisterItemClass<MenuMasterTemplate>();
    RegisterItemClass<MenuKeyboard>();
    RegisterItemClass<MenuGauge>();
    RegisterItemClass<MenuSlider>();
}

// Four sections open here and four close: Events, Effects and Sounds nest inside MenuItem, and the
// final SectionEnd closes MenuItem.
void MenuItem::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("MenuItem", section);
    MenuKeys::Update(serializer, "Size", &rect.rect);
    MenuKeys::Update(serializer, "ClickMargin", &clickMargin);
    MenuKeys::Update(serializer, "Angle", &rect.angle);
    alignment.Serialize(serializer, "Alignment");
    serializer->Update("DebugDraw", &debugDraw);
    serializer->Update("DisableSound", &disableSound);
    MenuKeys::Update(serializer, "BorderColor", &borderColor);
    serializer->Update("BorderOnSelected", &renderBorderOnSelected);
    UpdateState(serializer, "Enabled", this, STATE_ENABLED);
    UpdateState(serializer, "Visible", this, STATE_VISIBLE);
    UpdateState(serializer, "Selectable", this, STATE_SELECTABLE);
    UpdateState(serializer, "Interactive", this, STATE_INTERACTIVE);
    serializer->Update("TabOrder", &tabOrder);
    serializer->Update("ZLayer", &zLayer);
    // Read as it stands: a value outside the table names no platform of ours, and the loader's
    // filter drops the item instead of taking it for every platform.
    int platformValue = platform;
    serializer->Update("Platform", &platformValue);
    platform = static_cast<Platform>(platformValue);

    serializer->Section("Events", "Events");
    // The bound matches the ten message keys; messages for events after ET_CURSOR_UP come only
    // from SetEventMessage.
    for (int i = 0; i <= ET_CURSOR_UP; ++i) {
        MenuKeys::Update(serializer, MESSAGE_KEYS[i], eventMessages[i]);
    }
    serializer->SectionEnd();

    serializer->Section("Effects", "Effects");
    for (const EffectKey& entry : EFFECT_KEYS) {
        MenuKeys::Update(serializer, entry.key, eventEffects[entry.type]);
    }
    MenuKeys::Update(serializer, "FadeEffectParams", fadeEffectParams);
    serializer->SectionEnd();

    serializer->Section("Sounds", "Sounds");
    MenuKeys::Update(serializer, "ConfirmSound", confirmSound);
    serializer->SectionEnd();
    serializer->SectionEnd();
}

// ---- states ----

void MenuItem::SetBoolState(BoolState state, bool flag, bool recursively) {
    if (!IsBoolState(state)) {
        return;
    }
    // Children change before this item, so their selection events fire first.
    if (recursively) {
        for (MenuItem* child : children) {
            child->SetBoolState(state, flag, true);
        }
    }
    // An event is raised only on a real change of selection; setting the same value twice sends
    // nothing.
    int event = -1;
    if (state == STATE_SELECTED && flag && !boolStates[STATE_SELECTED]) {
        event = ET_SELECTED;
    } else if (state == STATE_SELECTED && !flag && boolStates[STATE_SELECTED]) {
        event = ET_DESELECTED;
    }
    // Storing before the events lets listeners read the new state. Hiding a selected item
    // deselects it through a second call, which sends ET_DESELECTED, so a hidden item does not
    // stay selected.
    boolStates[state] = flag;
    if (!boolStates[STATE_VISIBLE] && boolStates[STATE_SELECTED]) {
        SetBoolState(STATE_SELECTED, false, false);
    }
    if (event >= 0) {
        SendEventMessage(static_cast<EventType>(event));
        StartEventEffect(static_cast<EventType>(event));
    }
}

bool MenuItem::GetBoolState(BoolState state) const {
    return IsBoolState(state) && boolStates[state];
}

bool MenuItem::OnMessage(int, void*) {
    return false;
}

bool MenuItem::IsItemSelected(bool checkParent) const {
    if (boolStates[STATE_SELECTED]) {
        return true;
    }
    return checkParent && parent != nullptr && parent->IsItemSelected(true);
}

void MenuItem::DeselectAll() {
    // The leave message and effect go out first, for selectable items only, then selection is
    // cleared down the whole subtree.
    OnCursorLeave(Vector2(0.0f, 0.0f));
    SetBoolState(STATE_SELECTED, false, false);
    for (MenuItem* child : children) {
        child->DeselectAll();
    }
}

// ---- the tree ----

void MenuItem::SetParent(MenuItem* newParent) {
    // Setting the same parent again changes nothing, so adding a child twice does not list it
    // twice.
    if (newParent == parent) {
        return;
    }
    if (parent != nullptr) {
        std::vector<MenuItem*>& siblings = parent->children;
        const auto found = std::find(siblings.begin(), siblings.end(), this);
        if (found != siblings.end()) {
            siblings.erase(found);
        }
    }
    parent = newParent;
    if (parent != nullptr) {
        // Appending at the end makes children update in the order they were added and breaks ties
        // between equal layers when drawn.
        parent->children.push_back(this);
        // Room for the render pass's sorted copy comes with the child: an item first drawn in
        // the middle of a race (shown once hidden) would otherwise take it in that frame.
        parent->renderOrder.reserve(parent->children.capacity());
    }
}

void MenuItem::AddChild(MenuItem* child) {
    // An item cannot hang below itself or its own descendant: the tree would become a loop.
    if (child == nullptr || child == this || IsInParentLine(child)) {
        return;
    }
    child->SetParent(this);
}

void MenuItem::RemoveChild(MenuItem* child) {
    // Only a direct child is detached; once detached, this item's destructor no longer deletes it,
    // so whoever removed it owns it.
    if (child != nullptr && child->parent == this) {
        child->SetParent(nullptr);
    }
}

MenuItem* MenuItem::GetChild(unsigned int index) const {
    return index < children.size() ? children[index] : nullptr;
}

MenuItem* MenuItem::GetChild(const char* itemName) const {
    if (itemName == nullptr) {
        return nullptr;
    }
    // A name matches exactly or as the part after a '|': asked for "Play", a child named
    // "Main|Play" matches but "MainPlay" does not. length > wanted keeps the '|' index at 0 or
    // above. The search is depth first, so a match deep under an earlier child wins over a later
    // sibling.
    const std::size_t wanted = std::strlen(itemName);
    for (MenuItem* child : children) {
        const char* name = child->GetName();
        if (name != nullptr) {
            const std::size_t length = std::strlen(name);
            if (std::strcmp(name, itemName) == 0 ||
                (length > wanted && name[length - wanted - 1] == '|' &&
                 std::strcmp(name + length - wanted, itemName) == 0)) {
                return child;
            }
        }
        if (MenuItem* found = child->GetChild(itemName)) {
            return found;
        }
    }
    return nullptr;
}

bool MenuItem::IsInParentLine(const MenuItem* item) const {
    // The walk starts at the parent, so the item itself does not count; AddChild tests that case
    // on its own.
    for (const MenuItem* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent) {
        if (ancestor == item) {
            return true;
        }
    }
    return false;
}

void MenuItem::SetMenu(Menu* newMenu) {
    // Only this item is set; its children keep their own pointer.
    menu = newMenu;
}

void MenuItem::OnMenuLost(Menu*) {}

// ---- events ----

void MenuItem::SendEventMessage(EventType type) {
    if (IsEventType(type) && !eventMessages[type].IsEmpty()) {
        Menu::NotifyListeners(this, eventMessages[type].c_str(), nullptr);
    }
}

void MenuItem::SetEventMessage(EventType type, const String& message) {
    if (IsEventType(type)) {
        eventMessages[type] = message;
    }
}

const String& MenuItem::GetEventMessage(EventType type) const {
    static const String none;
    return IsEventType(type) ? eventMessages[type] : none;
}

void MenuItem::SetEventEffect(EventType type, const String& effectName) {
    if (IsEventType(type)) {
        eventEffects[type] = effectName;
    }
}

void MenuItem::OnCursorEnter(const Vector2&) {
    // The root item cannot be selected by the pointer; entering it clears the selection instead.
    // Items that are not selectable get neither the selection nor the enter event.
    if (menu != nullptr && boolStates[STATE_SELECTABLE]) {
        if (menu->GetRootItem() != this) {
            menu->SelectItem(this, true);
        } else {
            menu->SelectItem(nullptr, true);
        }
        SendEventMessage(ET_CURSOR_ENTER);
        StartEventEffect(ET_CURSOR_ENTER);
    }
}

void MenuItem::OnCursorLeave(const Vector2&) {
    if (boolStates[STATE_SELECTABLE]) {
        SendEventMessage(ET_CURSOR_LEAVE);
        StartEventEffect(ET_CURSOR_LEAVE);
    }
}

void MenuItem::OnCursorMove(const Vector2&) {
    SendEventMessage(ET_CURSOR_MOVE);
    StartEventEffect(ET_CURSOR_MOVE);
}

void MenuItem::OnCursorClick(const Vector2&) {
    SendEventMessage(ET_CURSOR_CLICK);
    StartEventEffect(ET_CURSOR_CLICK);
}

void MenuItem::OnCursorDown(const Vector2&) {
    SendEventMessage(ET_CURSOR_DOWN);
    StartEventEffect(ET_CURSOR_DOWN);
}

// Message and effect go out even for an item that is not activated. Only the sound tells the cases
// apart: refused when not activated, then the item's own sound, else the standard click.
void MenuItem::OnConfirmed() {
    SendEventMessage(ET_CONFIRMED);
    StartEventEffect(ET_CONFIRMED);
    if (disableSound) {
        return;
    }
    MenuManager* const manager = MenuManager::Instance();
    if (!boolStates[STATE_ACTIVATED]) {
        manager->PlaySfx(MenuManager::MS_REFUSED);
    } else if (!confirmSound.IsEmpty()) {
        manager->PlaySfx(confirmSound.c_str());
    } else {
        manager->PlaySfx(MenuManager::MS_CLICK);
    }
}

void MenuItem::OnMenuLoaded() {
    for (MenuItem* child : children) {
        child->OnMenuLoaded();
    }
}

void MenuItem::LoadAssets() {
    // InstantiateEffects makes clones for the whole subtree before the children load.
    InstantiateEffects();
    for (MenuItem* child : children) {
        child->LoadAssets();
    }
}

void MenuItem::UnloadAssets() {
    for (MenuItem* child : children) {
        child->UnloadAssets();
    }
}

void MenuItem::DoUpdate(MenuTraversalState*) {}

void MenuItem::DoRender(MenuTraversalState*) {}

// ---- effects ----

MenuEffect* MenuItem::StartEventEffect(EventType type) {
    // The effect is the menu's shared one, and the menu decides through start whether it runs or
    // ends; nothing happens without a menu or a name.
    if (!IsEventType(type) || eventEffects[type].IsEmpty() || menu == nullptr) {
        return nullptr;
    }
    bool start = false;
    MenuEffect* const effect = menu->GetEffect(eventEffects[type].c_str(), start);
    if (effect != nullptr) {
        ApplyEffect(effect, start);
    }
    return effect;
}

void MenuItem::ApplyEffect(MenuEffect* effect, bool start) {
    if (effect == nullptr) {
        return;
    }
    if (start) {
        effect->Start();
    } else {
        effect->End();
    }
    // Queued rather than added, so the effect list does not change between the pushes and pops of
    // the running pass; AddQueuedEffects moves it over at the end of Update.
    queuedEffects.push_back(effect);
}

void MenuItem::AddEffect(MenuEffect* effect) {
    if (effect != nullptr && std::find(effects.begin(), effects.end(), effect) == effects.end()) {
        effects.push_back(effect);
    }
}

// Removal reaches the whole subtree, since a shared effect may sit in any descendant's lists.
void MenuItem::RemoveEffect(MenuEffect* effect) {
    EraseFirst(effects, effect);
    EraseFirst(queuedEffects, effect);
    for (MenuItem* child : children) {
        child->RemoveEffect(effect);
    }
}

void MenuItem::AddQueuedEffects() {
    for (MenuEffect* effect : queuedEffects) {
        AddEffect(effect);
    }
    queuedEffects.clear();
}

void MenuItem::ClearEffects() {
    effects.clear();
    for (MenuItem* child : children) {
        child->ClearEffects();
    }
}

void MenuItem::InstantiateFadeEffect() {
    // The old clone leaves every list in this subtree before it is deleted, so no item there keeps
    // a pointer to it.
    if (fadeEffect != nullptr) {
        RemoveEffect(fadeEffect);
        delete fadeEffect;
        fadeEffect = nullptr;
    }
    if (menu == nullptr || eventEffects[ET_FADE_IN].IsEmpty()) {
        return;
    }
    bool start = false;
    const MenuEffect* const source = menu->GetEffect(eventEffects[ET_FADE_IN].c_str(), start);
    if (source == nullptr) {
        return;
    }
    // Each item gets its own clone, so items fading with the same named effect keep separate
    // progress. The name is set so that InstantiateEffects can recognise the clone later.
    fadeEffect = source->Clone();
    if (fadeEffect == nullptr) {
        return;
    }
    fadeEffect->Reset();
    fadeEffect->SetName(eventEffects[ET_FADE_IN].c_str());
    fadeEffect->SetParams(fadeEffectParams);
    fadeEffect->CloneChildrenFrom(*source);
}

void MenuItem::InstantiateEffects() {
    const char* const fadeName = eventEffects[ET_FADE_IN].c_str();
    // A clone of the same name is kept and only given the current parameters; a changed or emptied
    // name replaces it or leaves none.
    if (fadeEffect != nullptr && fadeEffect->GetName() != nullptr && std::strcmp(fadeEffect->GetName(), fadeName) == 0) {
        fadeEffect->SetParams(fadeEffectParams);
    } else {
        InstantiateFadeEffect();
    }
    for (MenuItem* child : children) {
        child->InstantiateEffects();
    }
}

void MenuItem::OnFadeIn() {
    SendEventMessage(ET_FADE_IN);
    if (fadeEffect != nullptr) {
        // AddEffect skips repeats, so fading in again restarts the clone without listing it twice;
        // fade-out ends the same clone.
        fadeEffect->Start();
        AddEffect(fadeEffect);
    }
    for (MenuItem* child : children) {
        child->OnFadeIn();
    }
}

void MenuItem::OnFadeOut() {
    SendEventMessage(ET_FADE_OUT);
    if (fadeEffect != nullptr) {
        fadeEffect->End();
        AddEffect(fadeEffect);
    }
    for (MenuItem* child : children) {
        child->OnFadeOut();
    }
}

bool MenuItem::IsFading(bool recursively) const {
    // A hidden item counts as not fading, together with its whole subtree.
    if (!boolStates[STATE_VISIBLE]) {
        return false;
    }
    if (fadeEffect != nullptr && !fadeEffect->IsFinished()) {
        return true;
    }
    if (recursively) {
        for (const MenuItem* child : children) {
            if (child->IsFading(true)) {
                return true;
            }
        }
    }
    return false;
}

void MenuItem::PushEffects(MenuTraversalState* state) {
    state->PushItem(this, alignedRect);
    for (const MenuEffect* effect : effects) {
        effect->Push(state);
    }
}

void MenuItem::PopEffects(MenuTraversalState* state) {
    for (const MenuEffect* effect : effects) {
        effect->Pop(state);
    }
    state->PopItem();
}

// ---- the passes ----

void MenuItem::Update(MenuTraversalState* state) {
    if (!boolStates[STATE_VISIBLE]) {
        return;
    }
    if (fadeEffect != nullptr) {
        fadeEffect->Update(state->deltaTime);
    }
    // The screen placement goes first, so that the effects, the pointer position and the children
    // all sit on it.
    const bool placed = PushScreenPlacement(state);
    PushEffects(state);
    UpdateAlignedRect(state);
    PushInputPos(this, state);
    // Input is handled only for an interactive, enabled item whose menu lets it take input now.
    if (boolStates[STATE_INTERACTIVE] && boolStates[STATE_ENABLED] && menu != nullptr &&
        menu->AreInputsEnabled(this)) {
        HandleInputEvents(state);
    }
    DoUpdate(state);
    UpdateChildren(state);
    PopInputPos(state);
    PopEffects(state);
    if (placed) {
        state->menuRectStack.Pop();
    }
    // Effects started during this subtree's update join the list only now, after every pop, and
    // take part from the next pass.
    AddQueuedEffects();
}

void MenuItem::UpdateChildren(MenuTraversalState* state) {
    // A disabled item still updates itself, but its children and its ET_UPDATE message wait until
    // it is enabled.
    if (!boolStates[STATE_ENABLED] || !boolStates[STATE_VISIBLE]) {
        return;
    }
    SendEventMessage(ET_UPDATE);
    state->menuRectStack.Push(alignedRect);
    // The update message or a child may change the list; an index walk stays within it.
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->Update(state);
    }
    state->menuRectStack.Pop();
}

void MenuItem::UpdateAlignedRect(MenuTraversalState*) {
    if (parent != nullptr) {
        // Alignment is worked out against the parent as screen, and the scope object restores the
        // real screen when the block ends; an item without a parent aligns against the screen
        // itself.
        const ParentScreen screen(parent->rect.rect, parent->alignedRect.rect);
        alignedRect.rect = alignment.Apply(rect.rect);
    } else {
        alignedRect.rect = alignment.Apply(rect.rect);
    }
    alignedRect.angle = rect.angle;
}

void MenuItem::ApplyParentAlignment(const MenuRect& itemRect, MenuRect& alignedItemRect) {
    const ParentScreen screen(rect.rect, alignedRect.rect);
    alignedItemRect.rect = alignment.Apply(itemRect.rect);
    alignedItemRect.angle = itemRect.angle;
}

bool MenuItem::IsScreenAnchored() const {
    return alignment.anchor > Align2d::ANCHOR_PARENT;
}

bool MenuItem::PushScreenPlacement(MenuTraversalState* state) const {
    const bool leftFixed = alignment.leftAlign == Align2d::COORD_ALIGN_FULLSCREEN;
    const bool topFixed = alignment.topAlign == Align2d::COORD_ALIGN_FULLSCREEN;
    const bool anchored = IsScreenAnchored();
    if (!leftFixed && !topFixed && !anchored) {
        return false;
    }
    // origin is where the stack currently puts the point 0, 0; pushing its negative on the fixed
    // axes cancels the parents' offset there. Example: parents that place the origin at 120, 40,
    // with only the left edge fixed, push -120, 0. Returning true tells the caller to pop it.
    const Vector2 origin = state->menuRectStack.Transform(Vector2(0.0f, 0.0f));
    MenuRect cancel;
    cancel.rect.Set(leftFixed || anchored ? -origin.x : 0.0f, topFixed || anchored ? -origin.y : 0.0f, 1.0f, 1.0f);
    state->menuRectStack.Push(cancel);
    return true;
}

void MenuItem::PushInputPos(MenuItem* item, MenuTraversalState* state) {
    // A pass without a pointer has no position to map into any item.
    if (!state->HasInput()) {
        return;
    }
    // A screen-fixed item's placement is on the stack already (PushScreenPlacement).
    state->menuRectStack.Push(item->alignedRect);
    const Vector2 position = state->menuRectStack.TransformInv(state->GetFirstInput());
    state->menuRectStack.Pop();
    state->PushInput(position);
}

void MenuItem::PopInputPos(MenuTraversalState* state) {
    state->PopInput();
}

bool MenuItem::IsInputInside(MenuTraversalState* state) const {
    if (!boolStates[STATE_SELECTABLE] || !state->HasInput()) {
        return false;
    }
    const Vector2 p = state->GetLastInput();
    const float w = alignedRect.rect.width;
    const float h = alignedRect.rect.height;
    // The margin's fields are fractions of the size, with width and height as the far edges: for a
    // width of 200 and an x range of 0.1 to 0.9, local x from 20 to 180 counts.
    return w * clickMargin.x <= p.x && p.x <= w * clickMargin.width && h * clickMargin.y <= p.y &&
           p.y <= h * clickMargin.height;
}

bool MenuItem::IsInputInsideChildren(MenuTraversalState* state) {
    bool hit = false;
    state->menuRectStack.Push(alignedRect);
    // Each child goes through its own placement, effects and pointer mapping so it is tested where
    // it is drawn; only direct children are tested, and the loop stops at the first hit.
    for (std::size_t i = 0; i < children.size() && !hit; ++i) {
        MenuItem* const child = children[i];
        child->UpdateAlignedRect(state);
        const bool placed = child->PushScreenPlacement(state);
        child->PushEffects(state);
        child->PushInputPos(child, state);
        hit = child->IsInputInside(state);
        child->PopInputPos(state);
        child->PopEffects(state);
        if (placed) {
            state->menuRectStack.Pop();
        }
    }
    state->menuRectStack.Pop();
    return hit;
}

void MenuItem::HandleInputEvents(MenuTraversalState* state) {
    // A pointer over a child belongs to the child, so the parent reacts only to the part outside
    // all its children.
    const bool inside = IsInputInside(state) && !IsInputInsideChildren(state);
    if (inside) {
        const Vector2 position = state->GetLastInput();
        OnCursorMove(position);
        const int remote = Cursors::Instance()->GetActiveCursor();
        // Without an active cursor no remote points, so nothing is clicked.
        if (remote >= 0) {
            InputController* const input = InputController::Instance();
            if (input->ReadInput(ACTION_CLICK, remote) != 0.0f) {
                // The click lands where the pointer rests: a menu given the focus back selects
                // the item it had before, which may lie elsewhere, and without the pointer
                // entering again the click would confirm nothing.
                if (inputInsideLastUpdate && menu != nullptr && menu->GetSelectedItem() != this) {
                    OnCursorEnter(position);
                }
                OnCursorClick(position);
            } else if (input->ReadInput(ACTION_HELD, remote) != 0.0f) {
                OnCursorDown(position);
            }
        }
        // The enter event follows the click handling and is sent only on the first frame inside;
        // leaving sends nothing from here.
        if (!inputInsideLastUpdate) {
            OnCursorEnter(position);
        }
    }
    inputInsideLastUpdate = inside;
}

void MenuItem::Render(MenuTraversalState* state) {
    if (!boolStates[STATE_VISIBLE]) {
        return;
    }
    // The same pushes as Update, without realigning or input, so drawing uses the rectangle the
    // update pass computed.
    const bool placed = PushScreenPlacement(state);
    PushEffects(state);
    // At half strength, so that a selection border over it stands out.
    if (debugDraw) {
        const Color outline(borderColor.red, borderColor.green, borderColor.blue, 0.5f * borderColor.alpha);
        RenderOutline(state, alignedRect.rect, state->Tint(outline));
    }
    DoRender(state);
    RenderChildren(state);
    // The border comes after the children, so it is drawn over them.
    if (renderBorderOnSelected && boolStates[STATE_SELECTED]) {
        RenderBorder(state);
    }
    if (calculateScreenRect) {
        CalculateScreenRect(state);
    }
    wasScreenRectCalculated = calculateScreenRect;
    PopEffects(state);
    if (placed) {
        state->menuRectStack.Pop();
    }
}

void MenuItem::RenderChildren(MenuTraversalState* state) {
    state->menuRectStack.Push(alignedRect);
    // Refilled each frame from the children; the room reserved in SetParent keeps this from
    // allocating. Example: layers 2, 0, 2, 1 sort to 0, 1, 2, 2, with the two 2s in file order,
    // since only a strictly lower layer moves ahead.
    renderOrder.assign(children.begin(), children.end());
    // An insertion sort: stable, so equal layers keep the file order, and unlike the
    // library's stable sort it needs no buffer, so a steady frame allocates nothing.
    for (std::size_t i = 1; i < renderOrder.size(); ++i) {
        MenuItem* const moving = renderOrder[i];
        std::size_t j = i;
        for (; j > 0 && SortByZLayer(moving, renderOrder[j - 1]); --j) {
            renderOrder[j] = renderOrder[j - 1];
        }
        renderOrder[j] = moving;
    }
    for (MenuItem* child : renderOrder) {
        child->Render(state);
    }
    state->menuRectStack.Pop();
}

bool MenuItem::SortByZLayer(const MenuItem* a, const MenuItem* b) {
    return a->zLayer < b->zLayer;
}

void MenuItem::RenderBorder(MenuTraversalState* state) {
    const FRect& r = alignedRect.rect;
    // The border traces the click area with the margin's width and height as sizes: a rectangle
    // 100 wide at x 10, with a margin x of 0.1 and a width of 0.8, gives x 20 and width 80.
    const FRect area(r.x + r.width * clickMargin.x, r.y + r.height * clickMargin.y, r.width * clickMargin.width,
                     r.height * clickMargin.height);
    RenderOutline(state, area, borderColor);
}

void MenuItem::RenderOutline(MenuTraversalState* state, const FRect& area, const Color& color) {
    Vector2 corners[4];
    state->menuRectStack.Transform(area, corners);
    Align2d::CorrectRatio(corners, 4);
    corners[0].x += 1.0f;
    corners[0].y += 1.0f;
    corners[1].y += 1.0f;
    corners[3].x += 1.0f;
    Render2d* const render = Render2d::Instance();
    for (int i = 0; i < 4; ++i) {
        render->RenderLine(corners[i], corners[(i + 1) % 4], color, 1.0f);
    }
}

void MenuItem::CalculateScreenRect(MenuTraversalState* state) {
    Vector2 corners[4];
    state->menuRectStack.Transform(alignedRect, corners);
    Align2d::CorrectRatio(corners, 4);
    // The box enclosing all four corners, so a rotated item gets the upright rectangle around it.
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& corner : corners) {
        low.x = std::min(low.x, corner.x);
        low.y = std::min(low.y, corner.y);
        high.x = std::max(high.x, corner.x);
        high.y = std::max(high.y, corner.y);
    }
    screenRect.Set(low.x, low.y, high.x - low.x, high.y - low.y);
}

// ---- drawing helpers ----

void MenuItem::FillUVs(Vector2* uvs, const FRect& uvRect, Texture* texture) {
    float w = uvRect.width;
    float h = uvRect.height;
    float scaleU = 1.0f;
    float scaleV = 1.0f;
    if (texture != nullptr) {
        const float textureWidth = static_cast<float>(texture->GetWidth());
        const float textureHeight = static_cast<float>(texture->GetHeight());
        // An empty width or height stands for the whole texture. Example: a 256 by 128 texture
        // with a rectangle of 64, 32, 64, 32 maps to u from 0.25 to 0.5 and v from 0.25 to 0.5,
        // and an empty rectangle maps to 0 to 1. Without a texture the values pass through
        // unscaled.
        if (std::fabs(w) <= Math::FLOAT_EPSILON) {
            w = textureWidth;
        }
        if (std::fabs(h) <= Math::FLOAT_EPSILON) {
            h = textureHeight;
        }
        // A texture without texels keeps the coordinates as given rather than dividing by 0.
        scaleU = textureWidth > 0.0f ? 1.0f / textureWidth : 1.0f;
        scaleV = textureHeight > 0.0f ? 1.0f / textureHeight : 1.0f;
    }
    uvs[0] = Vector2(uvRect.x * scaleU, uvRect.y * scaleV);
    uvs[1] = Vector2((uvRect.x + w) * scaleU, uvRect.y * scaleV);
    uvs[2] = Vector2((uvRect.x + w) * scaleU, (uvRect.y + h) * scaleV);
    uvs[3] = Vector2(uvRect.x * scaleU, (uvRect.y + h) * scaleV);
}

void MenuItem::SetFilteringRenderStates(bool filter, RenderStatesBuffer* rs) {
    if (rs == nullptr) {
        return;
    }
    // Linear filtering leaves the mip filter as it is; point filtering turns mipmaps off.
    if (filter) {
        rs->Set(RenderStates::SAMPLER_MINFILTER, int(RenderStates::FILTER_LINEAR));
        rs->Set(RenderStates::SAMPLER_MAGFILTER, int(RenderStates::FILTER_LINEAR));
    } else {
        rs->Set(RenderStates::SAMPLER_MINFILTER, int(RenderStates::FILTER_POINT));
        rs->Set(RenderStates::SAMPLER_MAGFILTER, int(RenderStates::FILTER_POINT));
        rs->Set(RenderStates::SAMPLER_MIPFILTER, int(RenderStates::FILTER_NONE));
    }
}

void MenuItem::FillColors(Color* renderColors, const Color& color, MenuTraversalState* state) {
    // Tinted once by the traversal state, then the same colour goes on all four corners.
    const Color tinted = state->Tint(color);
    for (int i = 0; i < 4; ++i) {
        renderColors[i] = tinted;
    }
}
