/*
 * Holds one menu: a tree of items under a full-screen root, plus effects, event messages, logic
 * names and text variables. Serialize reads and writes the settings, event strings, effect names,
 * logic list and root item. Update and Render run passes through the tree with a traversal state.
 * The show, close and focus calls send the menu's event messages through NotifyListeners to the
 * menu manager. When the menu sits in a container, selection goes to the embedding menu.
 * PrepareString expands %number% text ids and %key% variables, bounded by PlaceholderText.
 */
#include "Library/Menu/Menu.h"

#include "Library/Base/FactoryRegister.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/MenuEffect.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Message/MessageServer.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// The keys of the event strings in file order, with their index.
struct EventKey {
    const char* key;
    Menu::EventIndex index;
};

// Serialize walks this table, so its order is the order of the keys in the Events section.
constexpr EventKey EVENT_KEYS[] = {
    {"OnLoaded", Menu::EVENT_LOADED},     {"OnBeforeUnload", Menu::EVENT_BEFORE_UNLOAD},
    {"OnShow", Menu::EVENT_SHOW},         {"OnClose", Menu::EVENT_CLOSE},
    {"OnGotFocus", Menu::EVENT_GOT_FOCUS}, {"OnLostFocus", Menu::EVENT_LOST_FOCUS},
    {"OnBack", Menu::EVENT_BACK},
};

// GetEffect reports a leading "Start " through startEffect and strips either prefix before the
// lookup.
constexpr const char* START_PREFIX = "Start ";
constexpr const char* STOP_PREFIX = "Stop ";

// Removes the first occurrence of part from text; answers whether there was one.
bool RemoveFirst(std::string& text, const char* part) {
    // The part is found anywhere in the text, not only at its start.
    const std::size_t at = text.find(part);
    if (at == std::string::npos) {
        return false;
    }
    text.erase(at, std::strlen(part));
    return true;
}

// The text of a placeholder, with the depth of insertion of each character, so that text
// inserted by a replacement is expanded in turn only so deep.
class PlaceholderText {
public:
    // Every character of the source starts at depth 0.
    explicit PlaceholderText(const char* source) : text(source), depth(text.size(), 0) {}

    // Replaces length characters at position by the replacement, unless the placeholder was
    // itself inserted too deep or the text would grow past the limit; answers whether it did.
    bool Replace(std::size_t position, std::size_t length, const char* replacement) {
        const std::size_t added = std::strlen(replacement);
        // The depth of the placeholder's first character decides whether it may still be expanded.
        const int level = depth[position];
        // The size after the replacement is checked before anything changes, so a refused
        // replacement leaves the text as it was.
        if (level >= Menu::MAX_EXPANSION_DEPTH || text.size() - length + added > Menu::MAX_PREPARED_LENGTH) {
            // The warning is given once per PlaceholderText, that is, once per PrepareString call.
            if (!limitReported) {
                Warning("Menu text \"%s\" expands without end; expansion stops there\n", text.c_str());
                limitReported = true;
            }
            return false;
        }
        text.replace(position, length, replacement);
        // depth is kept parallel to text. For example, "%1%" at depth 0 replaced by "ab" leaves
        // two entries of depth 1 where there were three of depth 0.
        depth.erase(depth.begin() + static_cast<std::ptrdiff_t>(position),
                    depth.begin() + static_cast<std::ptrdiff_t>(position + length));
        depth.insert(depth.begin() + static_cast<std::ptrdiff_t>(position), added, level + 1);
        return true;
    }

    std::string text;

private:
    std::vector<int> depth;
    bool limitReported = false;
};

}  // namespace

Menu::Menu() : rootItem(new MenuItem()) {
    rootItem->SetMenu(this);
    // The root spans the reference size, cut to whole units by the unsigned cast.
    rootItem->rect.rect.Set(0.0f, 0.0f, static_cast<float>(static_cast<unsigned int>(Align2d::referenceSize.x)),
                            static_cast<float>(static_cast<unsigned int>(Align2d::referenceSize.y)));
    rootItem->alignment.leftAlign = Align2d::COORD_ALIGN_FULLSCREEN;
    rootItem->alignment.topAlign = Align2d::COORD_ALIGN_FULLSCREEN;
    rootItem->alignment.widthAlign = Align2d::SIZE_ALIGN_FULLSCREEN;
    rootItem->alignment.heightAlign = Align2d::SIZE_ALIGN_FULLSCREEN;
}

Menu::~Menu() {
    // The container hears of the loss while the menu is still whole.
    if (embeddingContainer != nullptr) {
        embeddingContainer->OnMenuLost(this);
    }
    // Assets are unloaded before the root item is deleted.
    rootItem->UnloadAssets();
    delete rootItem;
    // The menu owns its effects and deletes them with itself.
    for (MenuEffect* effect : effects) {
        delete effect;
    }
}

void Menu::Register() {
    FactoryRegister<Object, Menu>::RegisterOnce(CLASS_NAME);
}

void Menu::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("Menu", section);
    serializer->Update("Interactive", &isInteractive);
    serializer->Update("Fullscreen", &isFullScreen);
    serializer->Update("EnableNextPrev", &enableNextPrev);
    serializer->Section("Events", "Events");
    for (const EventKey& entry : EVENT_KEYS) {
        MenuKeys::Update(serializer, entry.key, eventMessages[entry.index]);
    }
    serializer->SectionEnd();
    serializer->Section("Effects", "Effects");
    MenuKeys::Update(serializer, "Show", showEffect);
    MenuKeys::Update(serializer, "Hide", hideEffect);
    serializer->SectionEnd();
    // The current list is joined first so that a writing serializer stores it. When reading, the
    // string the serializer leaves is split by ReadLogics.
    String logics = WriteLogics();
    MenuKeys::Update(serializer, "MenuLogics", logics);
    if (serializer->IsReading()) {
        ReadLogics(logics);
    }
    rootItem->Serialize(serializer, "RootItem");
    if (serializer->IsReading()) {
        // After reading, the root is never selectable.
        rootItem->SetBoolState(MenuItem::STATE_SELECTABLE, false, false);
    }
    serializer->SectionEnd();
}

void Menu::ReadLogics(const String& text) {
    menuLogics.clear();
    // Commas split the text if there is any comma, otherwise semicolons do. So "A,B;C" gives "A"
    // and "B;C".
    const char separator = std::strchr(text.c_str(), ',') != nullptr ? ',' : ';';
    const char* start = text.c_str();
    while (*start != '\0') {
        const char* end = std::strchr(start, separator);
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - start) : std::strlen(start);
        // Empty pieces, as in "A,,B", are skipped, and AddLogic drops duplicates.
        if (length > 0) {
            String name;
            name.Assign(start, start + length);
            AddLogic(name);
        }
        start += length;
        if (*start == separator) {
            ++start;
        }
    }
}

String Menu::WriteLogics() const {
    String joined;
    // The list is always written with commas, whatever separator it was read with.
    for (std::size_t i = 0; i < menuLogics.size(); ++i) {
        if (i > 0) {
            joined.Append(",");
        }
        joined.Append(menuLogics[i].c_str());
    }
    return joined;
}

bool Menu::OnMessage(int, void*) {
    return false;
}

// ---- passes ----

void Menu::Update(float deltaTime) {
    for (MenuEffect* effect : effects) {
        effect->Update(deltaTime);
    }
    // After a show with an effect, inputs stay off until the show effect finishes.
    if (!inputsEnabled && waitForShowEffect && IsOnShowEffectFinished()) {
        inputsEnabled = true;
        waitForShowEffect = false;
    }
    const int remote = Cursors::Instance()->GetActiveCursor();
    // Without an active cursor no remote points: the pass has no pointer, so that no item (not
    // even one at the screen's corner, where a pointer read as zero would lie) is under it.
    if (remote < 0) {
        RunPass(deltaTime, true, nullptr);
        return;
    }
    // The active remote's pointer is mapped into framebuffer coordinates, as the items expect.
    const InputController* const input = InputController::Instance();
    const Vector2 pointer = Align2d::ScreenToFramebuffer(
        Vector2(input->ReadInput(ACTION_POINTER_X, remote), input->ReadInput(ACTION_POINTER_Y, remote)));
    RunPass(deltaTime, true, &pointer);
}

void Menu::Render() {
    if (!menuVisible) {
        return;
    }
    RunPass(0.0f, false, nullptr);
}

void Menu::RunPass(float deltaTime, bool isUpdate, const Vector2* pointer) {
    // A pass started from inside another pass gets its own state, so the outer pass's passState is
    // not restarted in the middle of its traversal.
    if (runningPasses > 0) {
        MenuTraversalState nested(deltaTime, isUpdate);
        if (pointer != nullptr) {
            nested.PushInput(*pointer);
        }
        isUpdate ? rootItem->Update(&nested) : rootItem->Render(&nested);
        return;
    }
    // The counter is raised around the outer pass so that nested calls can tell they are nested.
    ++runningPasses;
    passState.Restart(deltaTime, isUpdate);
    if (pointer != nullptr) {
        passState.PushInput(*pointer);
    }
    isUpdate ? rootItem->Update(&passState) : rootItem->Render(&passState);
    --runningPasses;
}

// ---- showing and closing ----

void Menu::OnShow(bool immediate) {
    // Every show restarts the menu's effects and clears those applied to the items.
    for (MenuEffect* effect : effects) {
        effect->Reset();
    }
    rootItem->ClearEffects();
    // With no show effect, a disabled one, or an immediate show, inputs are on at once.
    if (showEffect.IsEmpty() || disableShowEffect || immediate) {
        inputsEnabled = true;
        waitForShowEffect = false;
    } else {
        inputsEnabled = false;
        waitForShowEffect = true;
        bool start = false;
        if (MenuEffect* effect = GetEffect(showEffect.c_str(), start)) {
            rootItem->ApplyEffect(effect, start);
        }
    }
    Send(EVENT_SHOW);
    if (!immediate) {
        rootItem->OnFadeIn();
    }
    // A zero-time Update runs one pass right away, so the tree is updated before the next frame.
    Update(0.0f);
}

void Menu::OnBeforeClose(bool immediate) {
    inputsEnabled = false;
    if (!immediate) {
        rootItem->OnFadeOut();
    }
}

void Menu::OnClose() {
    Send(EVENT_CLOSE);
    MenuManager::Instance()->PlaySfx(MenuManager::MS_CLOSE);
}

void Menu::OnLostFocus() {
    Send(EVENT_LOST_FOCUS);
    // The selection is saved before DeselectAll clears it, and OnGotFocus reselects it by name.
    selectedItemSave = selectedItem;
    DeselectAll();
}

void Menu::OnGotFocus() {
    // The item is looked up again by its name, with sound.
    if (selectedItemSave != nullptr && selectedItemSave->GetName() != nullptr) {
        Select(selectedItemSave->GetName(), true);
    }
    Send(EVENT_GOT_FOCUS);
}

void Menu::OnLoaded() {
    Send(EVENT_LOADED);
    rootItem->OnMenuLoaded();
}

void Menu::OnBeforeUnload() {
    Send(EVENT_BEFORE_UNLOAD);
}

void Menu::OnBack() {
    Send(EVENT_BACK);
}

void Menu::Send(EventIndex index) {
    if (!eventMessages[index].IsEmpty()) {
        // An event with no message sends nothing.
        NotifyListeners(rootItem, eventMessages[index].c_str(), nullptr);
    }
}

void Menu::SetEventMessage(EventIndex index, const String& message) {
    // An index out of range is ignored.
    if (index >= 0 && index < EVENT_COUNT) {
        eventMessages[index] = message;
    }
}

// ---- selection ----

Menu* Menu::GetEmbeddingMenu() const {
    return embeddingContainer != nullptr ? embeddingContainer->GetMenu() : nullptr;
}

void Menu::SelectItem(MenuItem* item, bool playSound) {
    // An embedded menu forwards the selection. If the container has no menu, nothing is selected.
    if (embeddingContainer != nullptr) {
        if (Menu* embedding = GetEmbeddingMenu()) {
            embedding->SelectItem(item, playSound);
        }
        return;
    }
    MenuItem* const previous = selectedItem;
    DeselectAll();
    if (item == nullptr) {
        return;
    }
    // DeselectAll has already run, so an unselectable item leaves nothing selected.
    if (!item->GetBoolState(MenuItem::STATE_SELECTABLE)) {
        Error("Provided item is not selectable");
        return;
    }
    item->SetBoolState(MenuItem::STATE_SELECTED, true, false);
    selectedItem = item;
    // The sound plays only when the selection changes.
    if (item != previous && playSound) {
        MenuManager::Instance()->PlaySfx(MenuManager::MS_HIGHLIGHT);
    }
}

void Menu::Select(const char* itemName, bool playSound) {
    if (itemName == nullptr) {
        SelectItem(nullptr, playSound);
        return;
    }
    // An unknown name deselects everything and reports an error.
    MenuItem* const item = rootItem->GetChild(itemName);
    if (item == nullptr) {
        DeselectAll();
        Error("Item with the given name not found");
        return;
    }
    SelectItem(item, playSound);
}

// Unlike SelectItem, a ForceSelect on a menu that is not embedded skips the STATE_SELECTABLE
// check. A null name only deselects.
void Menu::ForceSelect(const char* itemName, bool playSound) {
    if (embeddingContainer != nullptr) {
        if (Menu* embedding = GetEmbeddingMenu()) {
            embedding->Select(itemName, playSound);
        }
        return;
    }
    MenuItem* const previous = selectedItem;
    DeselectAll();
    MenuItem* const item = itemName != nullptr ? rootItem->GetChild(itemName) : nullptr;
    if (item == nullptr) {
        if (itemName != nullptr) {
            Error("Item with the given name not found");
        }
        return;
    }
    item->SetBoolState(MenuItem::STATE_SELECTED, true, false);
    selectedItem = item;
    if (item != previous && playSound) {
        MenuManager::Instance()->PlaySfx(MenuManager::MS_HIGHLIGHT);
    }
}

void Menu::DeselectAll() {
    rootItem->DeselectAll();
    selectedItem = nullptr;
}

void Menu::SetModalItem(MenuItem* item) {
    if (item == modalItem) {
        return;
    }
    // The selection survives a change of modal item only when the new modal item is the selected
    // one.
    if (item != selectedItem) {
        DeselectAll();
    }
    modalItem = item;
}

bool Menu::AreInputsEnabled(MenuItem* item) const {
    if (embeddingContainer != nullptr) {
        const Menu* const embedding = GetEmbeddingMenu();
        // An embedded menu follows the embedding menu's general state. The check against this
        // keeps a menu embedded in itself from recursing.
        return embedding != nullptr && embedding != this && embedding->AreInputsEnabled(nullptr);
    }
    if (modalItem != nullptr && item != nullptr) {
        if (pauseInputs || !inputsEnabled) {
            return false;
        }
        // With a modal item, only that item and items for which IsInParentLine(modalItem) holds
        // take input.
        return item == modalItem || item->IsInParentLine(modalItem);
    }
    return !pauseInputs && inputsEnabled;
}

// ---- items ----

MenuItem* Menu::GetItem(const char* name) const {
    return rootItem->GetChild(name);
}

void Menu::AddItem(MenuItem* item) {
    rootItem->AddChild(item);
}

MenuItem* Menu::CreateItem(const String& className) {
    // An unknown class gives null, and nothing is added.
    MenuItem* const item = GenericFactory<MenuItem>::Instance()->Create(className.c_str(), true);
    if (item == nullptr) {
        return nullptr;
    }
    // The new item is named after its class.
    item->SetName(className.c_str());
    item->SetMenu(this);
    AddItem(item);
    return item;
}

// ---- effects ----

void Menu::AddEffect(MenuEffect* effect) {
    // Null effects and duplicates are ignored.
    if (effect != nullptr && std::find(effects.begin(), effects.end(), effect) == effects.end()) {
        effects.push_back(effect);
    }
}

MenuEffect* Menu::GetEffect(const char* name, bool& startEffect) const {
    std::string effectName = name != nullptr ? name : "";
    // "Start " counts only at the start. In menu "Main", "Start Fade" looks up "Main|Fade" with
    // startEffect true.
    startEffect = effectName.compare(0, std::strlen(START_PREFIX), START_PREFIX) == 0;
    if (startEffect) {
        RemoveFirst(effectName, START_PREFIX);
    } else {
        RemoveFirst(effectName, STOP_PREFIX);
    }
    // Effects are matched by their full name, "<menu name>|<effect name>".
    std::string fullName = GetName() != nullptr ? GetName() : "";
    fullName += '|';
    fullName += effectName;
    for (MenuEffect* effect : effects) {
        if (effect->GetName() != nullptr && fullName == effect->GetName()) {
            return effect;
        }
    }
    return nullptr;
}

bool Menu::IsEffectFinished(const String& name) const {
    if (name.IsEmpty()) {
        return true;
    }
    bool start = false;
    const MenuEffect* const effect = GetEffect(name.c_str(), start);
    // An empty or unknown name counts as finished, so waiting never stops at a missing effect.
    return effect == nullptr || effect->IsFinished();
}

bool Menu::AreEffectsFinished() const {
    return std::all_of(effects.begin(), effects.end(), [](const MenuEffect* effect) { return effect->IsFinished(); });
}

// ---- logics ----

void Menu::AddLogic(const String& logicName) {
    for (const String& name : menuLogics) {
        // Duplicates are found by exact text.
        if (std::strcmp(name.c_str(), logicName.c_str()) == 0) {
            return;
        }
    }
    menuLogics.push_back(logicName);
}

const String* Menu::GetLogic(unsigned int index) const {
    return index < menuLogics.size() ? &menuLogics[index] : nullptr;
}

// ---- texts ----

void Menu::SetVariable(const char* key, const char* value) {
    if (key != nullptr) {
        // A null value is stored as an empty string. PrepareString looks keys up with both percent
        // signs, as "%name%".
        variableTable[key] = value != nullptr ? value : "";
    }
}

const char* Menu::GetVariable(const char* key) const {
    if (key == nullptr) {
        return nullptr;
    }
    const auto found = variableTable.find(key);
    return found != variableTable.end() ? found->second.c_str() : nullptr;
}

String Menu::PrepareString(const String& source) const {
    PlaceholderText prepared(source.c_str());
    std::string& text = prepared.text;
    std::size_t position = text.find('%');
    while (position != std::string::npos) {
        bool replaced = false;
        int number = 0;
        // sscanf returns 1 once the number is read, even when the closing % is missing. So the
        // text is compared again against the number printed back, and "%07%" does not match "%7%"
        // and stays as it is.
        if (std::sscanf(text.c_str() + position, "%%%d%%", &number) == 1) {
            char placeholder[32];
            std::snprintf(placeholder, sizeof(placeholder), "%%%d%%", number);
            const std::size_t length = std::strlen(placeholder);
            if (strncasecmp(text.c_str() + position, placeholder, length) == 0) {
                replaced = prepared.Replace(position, length, TextManager::Instance()->GetText(number, 0));
            }
        } else {
            // Otherwise the text up to the next % is a key. A % with no closing one ends the scan.
            const std::size_t close = text.find('%', position + 1);
            if (close == std::string::npos) {
                break;
            }
            // The key keeps both percent signs.
            const std::string key = text.substr(position, close - position + 1);
            const auto found = variableTable.find(key);
            if (found != variableTable.end()) {
                replaced = prepared.Replace(position, key.size(), found->second.c_str());
            }
        }
        // A replacement is searched again from where it starts, so inserted placeholders are
        // expanded in turn.
        position = text.find('%', replaced ? position : position + 1);
    }
    return String(text.c_str());
}

// ---- assets ----

void Menu::LoadAssets() {
    rootItem->LoadAssets();
    // For a menu that is not interactive, STATE_INTERACTIVE is cleared on the root only after its
    // assets load.
    if (!isInteractive) {
        rootItem->SetBoolState(MenuItem::STATE_INTERACTIVE, false, true);
    }
}

void Menu::UnloadAssets() {
    rootItem->UnloadAssets();
}

// ---- messages ----

int Menu::NotifyListeners(MenuItem* sender, const char* text, MenuMessage* messageStruct) {
    // One MenuMessage is reused for every command in the text.
    MenuMessage message;
    message.sender = sender;
    std::string parameter;
    const char* command = text != nullptr ? text : "";
    MessageServer* const server = MessageServer::Instance();
    while (*command != '\0') {
        const char* end = std::strchr(command, ';');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - command) : std::strlen(command);
        const std::string part(command, length);
        command += length;
        if (*command == ';') {
            ++command;
        }
        // "A;;B" and a closing ';' hold empty commands: nothing to send.
        if (part.empty()) {
            continue;
        }
        // A command is a name and an optional parameter after the first space: "Show Main" sends
        // "Show" with the data "Main".
        const std::size_t space = part.find(' ');
        const std::string name = part.substr(0, space);
        parameter = space != std::string::npos ? part.substr(space + 1) : std::string();
        // data points into parameter and stays valid only until the next command overwrites it.
        message.data = parameter.c_str();
        message.returnValue = 0;
        server->SendMessage(MenuManager::Instance(), server->GetMessageId(name.c_str()), &message);
        // A handler that sets -1 stops the remaining commands.
        if (message.returnValue == -1) {
            break;
        }
    }
    // The caller gets the message of the last command sent.
    if (messageStruct != nullptr) {
        *messageStruct = message;
        // The parameter's text ends with this call.
        messageStruct->data = "";
    }
    // The result is the return value of the last command sent.
    return message.returnValue;
}
