/*
 * Test helpers and a fixture that drive the menu manager frame by frame. ScriptedInput is
 * registered with the input controller, so each frame reads the buttons and pointer a test has
 * set. RecordingLogic and SecondLogic are registered with the logic factory and keep static logs
 * and counters, which the fixture clears in both set-up and tear-down. TimedEffect and GroupEffect
 * act as menu effects, and ProbeItem records the events and draws it receives. MenuTest saves the
 * reference screen, installs a 1024 x 576 one and initialises the manager and cursors before each
 * test, then unloads every menu and undoes all of this afterwards. Tests build menus with
 * MakeMenu, AddProbe and AddEffect, then call Frame to advance time.
 */
#pragma once
#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuEffect.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuLogic.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Message/MessageServer.h"
#include "Library/Serialization/XmlSerializer.h"
#include "Library/Xml/XmlAttribute.h"
#include "Library/Xml/XmlNode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace menutest {

// The remote as a test sets it: the pointer and the buttons of this frame.
class ScriptedInput : public InputMapper {
public:
    // Counts every read. Only pad 0 is answered; other pads get NOT_FOUND. An action the test
    // never set reads 0, so an unset button reads as released.
    float ReadInput(int input, int pad) override {
        ++reads;
        if (pad != 0) {
            return NOT_FOUND;
        }
        const auto found = values.find(input);
        return found != values.end() ? found->second : 0.0f;
    }
    void Update(float) override {}

    void Point(float x, float y) {
        values[Menu::ACTION_POINTER_X] = x;
        values[Menu::ACTION_POINTER_Y] = y;
    }
    void Set(int action, float value) { values[action] = value; }
    // Drops the click, held, confirm and back actions but keeps the pointer, so the next frame
    // sees the buttons released at the same spot.
    void Release() {
        values.erase(MenuItem::ACTION_CLICK);
        values.erase(MenuItem::ACTION_HELD);
        values.erase(MenuManager::ACTION_CONFIRM);
        values.erase(MenuManager::ACTION_BACK);
    }

    // Keyed by action id; an action absent from the map reads as 0.
    std::map<int, float> values;
    int reads = 0;
};

// Every message the front menu's logics are offered, as "name parameter"; answers what a test
// asks for a message name.
class RecordingLogic : public MenuLogic {
public:
    static constexpr const char* CLASS_NAME = "RecordingLogic";

    // Data is read as a MenuMessage. Null data, or data whose text is empty, logs the bare name.
    // For example, "Hello" with the text "x" logs "Hello x". Returns the answer set for that name,
    // or 0.
    int OnMenuMessage(int message, void* data) override {
        const MenuMessage* const menuMessage = static_cast<const MenuMessage*>(data);
        std::string name = NameOf(message);
        log.push_back(name + (menuMessage && menuMessage->data[0] ? std::string(" ") + menuMessage->data : ""));
        const auto answer = answers.find(name);
        return answer != answers.end() ? answer->second : 0;
    }
    void Update(float) override { ++updates; }

    // Matches the id against each name in known through the message server. An id that no known
    // name maps to comes back as "?", so a message a test checks by name must be listed in known.
    static std::string NameOf(int message) {
        for (const std::string& name : known) {
            if (MessageServer::Instance()->GetMessageId(name.c_str()) == message) {
                return name;
            }
        }
        return "?";
    }

    static void Reset() {
        log.clear();
        answers.clear();
        updates = 0;
    }

    // Shared by every RecordingLogic instance, so the log holds messages from all menus in the
    // order they were offered. Reset clears the log, answers and updates but leaves known alone.
    static inline std::vector<std::string> log;
    static inline std::map<std::string, int> answers;
    static inline std::vector<std::string> known = {"First", "Second", "Third", "Other", "Loaded", "Shown",
                                                     "Closed", "Back",  "Focus", "Blur",  "Hello"};
    static inline int updates = 0;
};

// A second logic that answers every message with 1 and counts what it got.
class SecondLogic : public MenuLogic {
public:
    static constexpr const char* CLASS_NAME = "SecondLogic";
    int OnMenuMessage(int, void*) override {
        ++offered;
        return 1;
    }
    void Update(float) override {}
    // Not cleared by the class itself; the fixture sets it back to 0 in set-up.
    static inline int offered = 0;
};

// An effect that runs for a set time forward and back, tinting render passes by its progress.
class TimedEffect : public MenuEffect {
public:
    // Runs forward from the current value without zeroing it, so a start in mid-run continues from
    // there.
    void Start() override {
        direction = 1.0f;
        finished = false;
    }
    // Runs back from the current value, for the same reason.
    void End() override {
        direction = -1.0f;
        finished = false;
    }
    // Leaves a fresh effect counted as finished at 0 until Start or End clears the flag.
    void Reset() override {
        value = 0.0f;
        direction = 1.0f;
        finished = true;
    }
    void Update(float deltaTime) override {
        if (!finished) {
            // Once Advance reports finished, later updates leave value alone until Start or End
            // runs again.
            finished = Advance(&value, 0.0f, 1.0f, time, direction, deltaTime);
        }
    }
    bool IsFinished() const override { return finished; }
    // Only render passes are tinted: opaque white with alpha set to value, so whatever is drawn
    // inside fades with the effect's progress. Update passes push nothing, and Pop likewise pops
    // only in render passes, which keeps the colour stack balanced.
    void Push(MenuTraversalState* state) const override {
        if (state->IsRender()) {
            state->PushColor(Color(1.0f, 1.0f, 1.0f, value));
        }
    }
    void Pop(MenuTraversalState* state) const override {
        if (state->IsRender()) {
            state->PopColor();
        }
    }
    MenuEffect* Clone() const override { return new TimedEffect(*this); }

    // The length of one run, in the same units as Update's deltaTime.
    float time = 1.0f;
    float value = 0.0f;
    float direction = 1.0f;
    bool finished = false;
};

// A group that keeps its child effects and runs them together.
class GroupEffect : public MenuEffect {
public:
    GroupEffect() = default;
    // Copies only the base, never the children. Children arrive through CloneChildrenFrom, so two
    // groups never hold the same child pointers that each would delete.
    GroupEffect(const GroupEffect& other) : MenuEffect(other) {}
    // The group owns its children and deletes them.
    ~GroupEffect() override {
        for (MenuEffect* child : children) {
            delete child;
        }
    }
    void Start() override {
        for (MenuEffect* child : children) {
            child->Start();
        }
    }
    void End() override {
        for (MenuEffect* child : children) {
            child->End();
        }
    }
    void Reset() override {
        for (MenuEffect* child : children) {
            child->Reset();
        }
    }
    void Update(float deltaTime) override {
        for (MenuEffect* child : children) {
            child->Update(deltaTime);
        }
    }
    // An empty group counts as finished.
    bool IsFinished() const override {
        for (const MenuEffect* child : children) {
            if (!child->IsFinished()) {
                return false;
            }
        }
        return true;
    }
    // The group adds nothing of its own to a traversal.
    void Push(MenuTraversalState*) const override {}
    void Pop(MenuTraversalState*) const override {}
    MenuEffect* Clone() const override { return new GroupEffect(*this); }
    void CloneChildrenFrom(const MenuEffect& source) override {
        // Assumes the source is a GroupEffect. Each child is cloned, so this group owns its own
        // copies.
        for (const MenuEffect* child : static_cast<const GroupEffect&>(source).children) {
            children.push_back(child->Clone());
        }
    }
    // Takes ownership of the child and always accepts it.
    bool AddChildEffect(MenuEffect* child) override {
        children.push_back(child);
        return true;
    }

    std::vector<MenuEffect*> children;
};

// The test effects under the class names menu files use for them.
inline void RegisterTestEffects() {
    GenericFactory<Object>* const factory = GenericFactory<Object>::Instance();
    // Only the first name is checked, because both names are registered together. The factory is
    // shared for the whole process, so calls from later tests register nothing.
    if (!factory->IsRegistered("TestTimedEffect")) {
        factory->Register("TestTimedEffect", &FactoryRegister<Object, TimedEffect>::CreateInstance,
                          &FactoryRegister<Object, TimedEffect>::TypeEquals);
        factory->Register("TestEffectGroup", &FactoryRegister<Object, GroupEffect>::CreateInstance,
                          &FactoryRegister<Object, GroupEffect>::TypeEquals);
    }
}

// An item that records the events it gets and the tint and transform it is drawn with.
class ProbeItem : public MenuItem {
public:
    // Each handler records its event and then forwards to the base, so the item's normal behaviour
    // still runs.
    void OnCursorEnter(const Vector2& position) override {
        events.push_back("enter");
        MenuItem::OnCursorEnter(position);
    }
    void OnCursorMove(const Vector2& position) override {
        events.push_back("move");
        MenuItem::OnCursorMove(position);
    }
    void OnCursorClick(const Vector2& position) override {
        events.push_back("click");
        MenuItem::OnCursorClick(position);
    }
    void OnCursorDown(const Vector2& position) override {
        events.push_back("down");
        MenuItem::OnCursorDown(position);
    }
    void OnConfirmed() override {
        events.push_back("confirmed");
        MenuItem::OnConfirmed();
    }
    void DoUpdate(MenuTraversalState*) override { ++updates; }
    void DoRender(MenuTraversalState* state) override {
        ++renders;
        // Tinting opaque white yields exactly the combined tint of the enclosing effects.
        drawnTint = state->Tint(Color(1.0f, 1.0f, 1.0f, 1.0f));
        // An item draws its aligned rectangle in its parent's space.
        drawnOrigin = state->menuRectStack.Transform(Vector2(alignedRect.rect.x, alignedRect.rect.y));
        drawOrder.push_back(this);
    }

    std::vector<std::string> events;
    int updates = 0;
    int renders = 0;
    Color drawnTint;
    Vector2 drawnOrigin;
    // Shared by all probes, so it shows the order in which the items rendered. The fixture clears
    // it before and after each test.
    static inline std::vector<const ProbeItem*> drawOrder;
};

// The reference screen's sizes, kept by a fixture's set-up and put back by its tear-down.
class SavedReferenceScreen {
public:
    // Restore hands these four values back through SetReferenceScreen, so Save must run before the
    // screen is changed.
    void Save() {
        reference = Align2d::referenceSize;
        current = Align2d::currentSize;
        framebuffer = Align2d::framebufferSize;
        window = Align2d::windowSize;
    }
    void Restore() const {
        Align2d::SetReferenceScreen(reference.x, reference.y, current.x, current.y, framebuffer, window);
    }

private:
    Vector2 reference;
    Vector2 current;
    Vector2 framebuffer;
    Vector2 window;
};

// Reads the object's keys from attributes, as a menu file's element gives them.
inline void ReadKeys(Object& object, const std::vector<std::pair<const char*, const char*>>& attributes) {
    // A temporary element carrying the given attributes, pushed onto the serializer so that
    // Serialize reads its keys from it.
    XmlNode node("Element");
    for (const auto& attribute : attributes) {
        node.attributes.push_back(new XmlAttribute(String(attribute.first), String(attribute.second)));
    }
    XmlSerializer serializer(false);
    // The node is pushed before Serialize and popped after it, so the serializer's stack ends as
    // it began.
    serializer.PushNode(&node);
    object.Serialize(&serializer, "");
    serializer.PopNode();
}

// A 1024 x 576 screen drawn 1:1, the first cursor active and the scripted remote registered;
// everything is put back afterwards and every menu unloaded.
class MenuTest : public ::testing::Test {
protected:
    // The screen is saved before it is replaced. The logics are registered before any menu adds
    // them by class name. The static logs are cleared before the manager starts. Sound is turned
    // off for the test.
    void SetUp() override {
        savedScreen.Save();
        Align2d::SetReferenceScreen(1024.0f, 576.0f, 1024.0f, 576.0f, Vector2(1024.0f, 576.0f),
                                    Vector2(1024.0f, 576.0f));
        RegisterLogic<RecordingLogic>();
        RegisterLogic<SecondLogic>();
        RecordingLogic::Reset();
        SecondLogic::offered = 0;
        ProbeItem::drawOrder.clear();
        manager->Init();
        manager->enableSound = false;
        Cursors::Instance()->Init();
        InputController::Instance()->RegisterInputMapper(&input);
    }

    // Menus are unloaded while the manager still runs. The mapper is unregistered because input is
    // a member that dies with the fixture. The logs are cleared again so nothing carries into the
    // next test.
    void TearDown() override {
        manager->UnloadAllMenus();
        manager->SetOverlayHandlers(nullptr, nullptr);
        manager->enableSound = true;
        manager->Exit();
        InputController::Instance()->UnregisterInputMapper(&input);
        Cursors::Instance()->Exit();
        RecordingLogic::Reset();
        ProbeItem::drawOrder.clear();
        savedScreen.Restore();
    }

    // Registers T under its CLASS_NAME. The factory is shared across tests, so the check keeps
    // each class from being registered a second time.
    template <class T>
    static void RegisterLogic() {
        GenericFactory<MenuLogic>* const factory = GenericFactory<MenuLogic>::Instance();
        if (!factory->IsRegistered(T::CLASS_NAME)) {
            factory->Register(T::CLASS_NAME, &FactoryRegister<MenuLogic, T>::CreateInstance,
                              &FactoryRegister<MenuLogic, T>::TypeEquals);
        }
    }

    // A loaded, empty menu of that name (no file), with the recording logic.
    Menu* MakeMenu(const char* name) {
        // The logic is added by class name, so it relies on the registration done in SetUp.
        // SetMenuLoaded marks the menu as loaded without reading any file.
        Menu* const menu = manager->CreateNewActiveMenu(String(name));
        menu->AddLogic(String(RecordingLogic::CLASS_NAME));
        manager->SetMenuLoaded(menu);
        return menu;
    }

    // A selectable, interactive probe item at the rectangle, below parent (the root item when
    // null).
    static ProbeItem* AddProbe(Menu* menu, const char* name, const FRect& rect, MenuItem* parent = nullptr) {
        // The item is tied to its menu before it is added under its parent, which becomes its
        // owner.
        ProbeItem* const item = new ProbeItem();
        item->SetName(name);
        item->SetMenu(menu);
        item->rect.rect = rect;
        item->SetBoolState(MenuItem::STATE_SELECTABLE, true, false);
        item->SetBoolState(MenuItem::STATE_INTERACTIVE, true, false);
        (parent != nullptr ? parent : menu->GetRootItem())->AddChild(item);
        return item;
    }

    static TimedEffect* AddEffect(Menu* menu, const char* name, float time) {
        TimedEffect* const effect = new TimedEffect();
        // Named "menu|name"; for example, menu "Main" with effect "fade" gives "Main|fade".
        effect->SetName((std::string(menu->GetName()) + "|" + name).c_str());
        effect->time = time;
        // Starts finished at value 0 until something starts it.
        effect->Reset();
        menu->AddEffect(effect);
        return effect;
    }

    // One frame of the manager.
    void Frame(float deltaTime = 0.1f) { manager->Update(deltaTime); }

    // The manager singleton, fixed for the whole fixture.
    MenuManager* const manager = MenuManager::Instance();
    ScriptedInput input;

private:
    SavedReferenceScreen savedScreen;
};

}  // namespace menutest
