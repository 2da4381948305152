#pragma once
#include "Library/Base/Object.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Message/MessageListener.h"
#include "Library/Util/String.h"

#include <map>
#include <string>
#include <vector>

class MenuEffect;
class MenuItem;
struct MenuMessage;

// One screen of the menu system, read from a menu file: the root item with the screen's items
// below it, the screen's effects, the selection (and the one saved while another menu is in
// front), an optional modal item, the names of the menu logics that get its messages, text
// variables, and the event strings sent when it is shown, closed, focused, loaded, unloaded or
// left with the back action. The menu manager shows, updates, draws and closes menus; items
// call back here to select themselves, find effects and ask whether input is allowed.
//
// A menu owns its root item (and so every item) and its effects.
class Menu : public Object, public MessageListener {
public:
    static constexpr const char* CLASS_NAME = "Menu";

    // The event strings, by index.
    enum EventIndex : int {
        EVENT_SHOW = 0,
        EVENT_CLOSE = 1,
        EVENT_GOT_FOCUS = 2,
        EVENT_LOST_FOCUS = 3,
        EVENT_LOADED = 4,
        EVENT_BEFORE_UNLOAD = 5,
        EVENT_BACK = 6,
        EVENT_COUNT = 7,
    };

    // The pointer's position, read from the active cursor's remote.
    static constexpr int ACTION_POINTER_X = 47;
    static constexpr int ACTION_POINTER_Y = 48;
    // Inserted texts are expanded in turn, but a text that holds its own placeholder would
    // never end: expansion stops this many insertions deep, and the prepared text stops
    // growing at MAX_PREPARED_LENGTH characters.
    static constexpr int MAX_EXPANSION_DEPTH = 8;
    static constexpr unsigned int MAX_PREPARED_LENGTH = 4096;

    Menu();
    // Tells the embedding container, unloads the items' assets, destroys the root item and
    // then every effect.
    ~Menu() override;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Registers the class in the Object factory (once).
    static void Register();

    // Also reads the root item's keys; the root item is never selectable.
    void Serialize(Serializer* serializer, const char* section) override;
    // A menu handles no messages itself.
    bool OnMessage(int message, void* data) override;

    // One update pass: effects, input permission after the show effect, the item tree with
    // the pointer of the active cursor.
    void Update(float deltaTime);
    // One render pass, while the menu is visible.
    void Render();

    void OnShow(bool immediate);
    void OnBeforeClose(bool immediate);
    void OnClose();
    void OnGotFocus();
    void OnLostFocus();
    void OnLoaded();
    void OnBeforeUnload();
    void OnBack();

    void SelectItem(MenuItem* item, bool playSound);
    void Select(const char* itemName, bool playSound);
    // Select without the selectable test.
    void ForceSelect(const char* itemName, bool playSound);
    MenuItem* GetSelectedItem() const { return selectedItem; }
    void DeselectAll();
    void ClearSavedSelectedItem() { selectedItemSave = nullptr; }
    void SetModalItem(MenuItem* item);
    MenuItem* GetModalItem() const { return modalItem; }

    bool AreInputsEnabled(MenuItem* item) const;
    void SetInputsEnabled(bool enabled) { inputsEnabled = enabled; }

    MenuItem* GetItem(const char* name) const;
    MenuItem* GetRootItem() const { return rootItem; }
    void AddItem(MenuItem* item);
    // A new item of the class, named after it and added below the root item; null, with the
    // factory's report, for a class the item factory does not know.
    MenuItem* CreateItem(const String& className);

    // The menu takes ownership.
    void AddEffect(MenuEffect* effect);
    const std::vector<MenuEffect*>& GetAllEffects() const { return effects; }
    // The effect of this menu named by name after a leading "Start " (startEffect true) or
    // "Stop " (false; also without either prefix).
    MenuEffect* GetEffect(const char* name, bool& startEffect) const;
    // True for an empty name or one no effect has.
    bool IsEffectFinished(const String& name) const;
    bool IsOnShowEffectFinished() const { return IsEffectFinished(showEffect); }
    bool AreEffectsFinished() const;

    // Appends a logic name unless the list holds it.
    void AddLogic(const String& logicName);
    // Null for an index out of range.
    const String* GetLogic(unsigned int index) const;
    unsigned int GetLogicCount() const { return static_cast<unsigned int>(menuLogics.size()); }

    // The text with its "%number%" text ids and "%name%" variables replaced.
    String PrepareString(const String& text) const;
    // Keys include the percent signs ("%FooterText%").
    void SetVariable(const char* key, const char* value);
    // Null when the menu has no such variable.
    const char* GetVariable(const char* key) const;

    void LoadAssets();
    void UnloadAssets();

    // The container item that shows this menu inside another menu.
    void SetEmbeddingContainer(MenuItem* container) { embeddingContainer = container; }
    MenuItem* GetEmbeddingContainer() const { return embeddingContainer; }

    const String& GetEventMessage(EventIndex index) const { return eventMessages[index]; }
    void SetEventMessage(EventIndex index, const String& message);

    // Sends each ';'-separated command of text in order, as a message named by the command's
    // first word with the rest as its parameter, to the menu manager; an answer of -1 stops
    // the rest. Copies the last message into messageStruct when given; answers the last
    // answer.
    static int NotifyListeners(MenuItem* sender, const char* text, MenuMessage* messageStruct);

    bool allowRumble = true;
    bool pauseInputs = false;
    bool menuVisible = true;
    bool isFullScreen = false;
    bool isInteractive = true;
    String showEffect;
    String hideEffect;
    bool waitForShowEffect = false;
    bool disableShowEffect = false;
    bool enableNextPrev = true;
    bool allowSaving = true;

private:
    // Runs a pass over the tree in the state kept for it, or in a state of its own when a pass
    // of this menu is already running (an event of the pass asked for another).
    void RunPass(float deltaTime, bool isUpdate, const Vector2* pointer);
    // The embedding menu, when this one is shown inside another.
    Menu* GetEmbeddingMenu() const;
    void Send(EventIndex index);
    void ReadLogics(const String& text);
    String WriteLogics() const;

    MenuItem* rootItem;
    MenuItem* selectedItem = nullptr;
    MenuItem* selectedItemSave = nullptr;
    std::vector<String> menuLogics;
    std::map<std::string, std::string> variableTable;
    std::vector<MenuEffect*> effects;
    String eventMessages[EVENT_COUNT];
    bool inputsEnabled = false;
    MenuItem* embeddingContainer = nullptr;
    MenuItem* modalItem = nullptr;
    // Kept between frames so that their reserved room is reused.
    MenuTraversalState passState{0.0f, true};
    int runningPasses = 0;
};
