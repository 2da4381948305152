/*
 * Builds an on-screen keyboard from layout lines given by text ids and types into a MenuText that
 * the menu finds by name. Serialize reads the layout, textures and sizes, then rebuilds:
 * CreateKeys splits each line's text into tokens, CreateKey makes one MenuButton child per token
 * with captions for the normal and big shift, and Reset sets the shift and the first selection.
 * Presses come from the confirmed selection, the pad's typed characters and input actions, and all
 * reach EditTarget, which edits the target, toggles shift or calls the enter or cancel callback.
 * DoRender only marks the keyboard as drawn; the next DoUpdate makes it the menu's modal item only
 * if it was.
 */
#include "Library/Menu/MenuKeyboard.h"

#include "Console/pad/PadTyping.h"
#include "Library/Debug/Debug.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/KeyboardMenuLogic.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuButton.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuText.h"
#include "Library/Message/MessageServer.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// Trims layout tokens, and decides whether the text is blank when OK is shown or hidden.
constexpr const char* BLANKS = " \t\n";
constexpr const char* CAPTION_FONT = "normal";

// One row of KEY_TYPE_INFO, indexed by key type in the order of KEY_TYPE_NAMES.
struct KeyTypeInfo {
    // Text id of the caption; -1 for text keys, which are never looked up because CreateKey takes
    // their caption from the token.
    int captionId;
    // Width in key units; CreateKey turns it into pixels together with the spacing between the
    // units.
    int width;
};

// Caption text and width in keys of each key type; a text key shows its own characters.
constexpr KeyTypeInfo KEY_TYPE_INFO[MenuKeyboard::KEY_TYPE_COUNT] = {
    {-1, 1}, {100026, 2}, {100025, 6}, {100024, 2}, {100027, 2}, {100028, 2}, {100029, 4}, {100030, 4},
};

// The frames of the shift and caps keys while locked, and of the OK key while disabled.
constexpr int LOCKED_FRAME = 2;
// SetFrames loads frames 0 and 1 as normal and highlighted, then the locked pair as 2 and 3, and
// OK's disabled picture as 2.
constexpr int LOCKED_HIGH_FRAME = 3;

// The tokens of a layout line: one leading '|' is dropped, then every '|' ends a token, so
// that "||" leaves an empty one (a gap).
std::vector<String> SplitLayout(const char* text) {
    // No text gives no tokens, so that line makes no keys.
    std::vector<String> tokens;
    if (text == nullptr) {
        return tokens;
    }
    // Example: "|a|b||Space" starts after the first bar and yields "a", "b", "" and "Space"; a
    // trailing bar, as in "a|", leaves an empty last token.
    const char* start = text[0] == '|' ? text + 1 : text;
    for (;;) {
        const char* const bar = std::strchr(start, '|');
        String token;
        // The token runs to the next bar, or to the end of the text on the last pass.
        token.CopyFrom(start, static_cast<u32>(bar != nullptr ? bar - start : std::strlen(start)));
        tokens.push_back(token);
        if (bar == nullptr) {
            return tokens;
        }
        start = bar + 1;
    }
}

// Characters of the game's character set are one byte each.
int CharacterCount(const String& text) {
    // A byte count, used for both truncation and splitting off a key's first character.
    return static_cast<int>(text.GetLength());
}

// Trims a copy so that the caller's string stays unchanged.
String Trimmed(const String& text) {
    String copy = text;
    copy.Trim(BLANKS);
    return copy;
}

// Every key sound the keyboard plays goes through here with the same arguments.
void PlaySound(const char* name) {
    SoundEngine::Instance()->PlaySfx(name, 1.0f, 0.0f);
}

// Big keys use bigButtonHighlightEffect; all the others use buttonHighlightEffect.
bool IsBigKey(MenuKeyboard::KeyType type) {
    return type == MenuKeyboard::KEY_TYPE_OK || type == MenuKeyboard::KEY_TYPE_CANCEL ||
           type == MenuKeyboard::KEY_TYPE_SPACE;
}

}  // namespace

// Indexed by KeyType: GetKeyTypeFromText turns the i-th name into type i, so this order must match
// the enum, KEY_TYPE_INFO and the texture pairs of SerializeTextures.
const char* const MenuKeyboard::KEY_TYPE_NAMES[KEY_TYPE_COUNT] = {"Text",  "BackSpace", "Space", "Clear",
                                                                  "Shift", "Caps",      "Ok",    "Cancel"};

// The centre in the button's design rectangle, relative to the keyboard; vertical navigation
// compares keys of different lines by it.
float MenuKeyboard::Key::GetCenterX() const {
    return button != nullptr ? button->rect.rect.x + 0.5f * button->rect.rect.width : 0.0f;
}

// The default callbacks do nothing, so OK and cancel can be pressed before StartEditing installs
// real ones.
MenuKeyboard::MenuKeyboard()
    : buttonSize(40.0f, 40.0f),
      onEnter(new Callback::MemberDelegate<MenuKeyboard>(this, &MenuKeyboard::OnEnterDefault)),
      onCancel(new Callback::MemberDelegate<MenuKeyboard>(this, &MenuKeyboard::OnCancelDefault)) {
    // The constructor makes the item selectable, but a read in Serialize clears it again, so that
    // afterwards only the keys take the selection.
    SetBoolState(STATE_SELECTABLE, true, false);
    SetBoolState(STATE_INTERACTIVE, true, false);
}

MenuKeyboard::~MenuKeyboard() {
    DestroyKeys();
}

void MenuKeyboard::OnEnterDefault(MenuKeyboard*, const String&) {}

void MenuKeyboard::OnCancelDefault(MenuKeyboard*, const String&) {}

// ---- reading ----

void MenuKeyboard::Serialize(Serializer* serializer, const char* section) {
    // Reading rebuilds every key; writing only stores the settings.
    serializer->Section(CLASS_NAME, section);
    MenuItem::Serialize(serializer, MenuItem::CLASS_NAME);
    MenuKeys::Update(serializer, "TargetMenuItem", targetMenuText);
    MenuKeys::Update(serializer, "ButtonSize", &buttonSize);
    MenuKeys::Update(serializer, "ButtonSpacing", &buttonSpacing);
    MenuKeys::Update(serializer, "TextOffset", &textOffset);
    serializer->Update("MaxTextLength", &maxTextLength);
    serializer->Update("PreselectShift", &preselectShift);
    serializer->Update("PreselectDefaultKey", &preselectDefaultKey);
    SerializeTextures(serializer);
    MenuKeys::Update(serializer, "BtnTexRect", &buttonTexRect);
    MenuKeys::Update(serializer, "OkCancelTexRect", &okButtonTexRect);
    MenuKeys::Update(serializer, "SpaceTexRect", &spaceTexRect);
    MenuKeys::Update(serializer, "CapsTexRect", &capsTexRect);
    MenuKeys::Update(serializer, "ButtonHighlightEffect", buttonHighlightEffect);
    MenuKeys::Update(serializer, "BigButtonHighlightEffect", bigButtonHighlightEffect);
    SerializeLines(serializer);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        SetBoolState(STATE_SELECTABLE, false, false);
        // The menu must not keep a key that is going as its selection.
        if (menu != nullptr && GetCurrentLineAndIndex(menu->GetSelectedItem()) != nullptr) {
            menu->DeselectAll();
        }
        // The order matters: CreateKeys needs the new lines, sizes and textures, and Reset needs
        // the new keys to select from.
        DestroyKeys();
        CreateKeys();
        Reset();
    }
}

// textureNames holds one normal and highlighted pair per key type at 2 * type and 2 * type + 1;
// the locked and disabled pictures have separate fields.
void MenuKeyboard::SerializeTextures(Serializer* serializer) {
    // In the files' order: each key type's normal and highlighted picture, the locked and
    // disabled ones after their key's own.
    const struct {
        const char* key;
        String* value;
    } entries[] = {
        {"TextureButton", &textureNames[0]},         {"TextureButtonHigh", &textureNames[1]},
        {"TextureBack", &textureNames[2]},           {"TextureBackHigh", &textureNames[3]},
        {"TextureSpace", &textureNames[4]},          {"TextureSpaceHigh", &textureNames[5]},
        {"TextureClear", &textureNames[6]},          {"TextureClearHigh", &textureNames[7]},
        {"TextureShift", &textureNames[8]},          {"TextureShiftHigh", &textureNames[9]},
        {"TextureShiftLocked", &textureNameShiftLocked}, {"TextureShiftLockedHigh", &textureNameShiftLockedHigh},
        {"TextureCaps", &textureNames[10]},          {"TextureCapsHigh", &textureNames[11]},
        {"TextureCapsLocked", &textureNameCapsLocked}, {"TextureCapsLockedHigh", &textureNameCapsLockedHigh},
        {"TextureOk", &textureNames[12]},            {"TextureOkHigh", &textureNames[13]},
        {"TextureOkDisabled", &textureNameOkDisabled}, {"TextureCancel", &textureNames[14]},
        {"TextureCancelHigh", &textureNames[15]},
    };
    // The hint comes before each entry so the serializer treats every one as a filename.
    for (const auto& entry : entries) {
        serializer->Hint("filename", "");
        MenuKeys::Update(serializer, entry.key, *entry.value);
    }
}

void MenuKeyboard::SerializeLines(Serializer* serializer) {
    serializer->Section(CLASS_NAME, CLASS_NAME);
    // When writing, the count is the current line count; when reading, it replaces it.
    int lineCount = static_cast<int>(keyLines.size());
    serializer->Update("NumLines", &lineCount);
    if (serializer->IsReading()) {
        // A damaged count makes no lines rather than billions.
        keyLines.resize(static_cast<std::size_t>(std::clamp(lineCount, 0, MAX_LINES)));
    }
    for (std::size_t i = 0; i < keyLines.size(); ++i) {
        // Keys are numbered by line: "TextId0" and "Position0" for the first line, "TextId1" for
        // the second.
        const String index(static_cast<int>(i));
        serializer->Update((String("TextId") + index).c_str(), &keyLines[i].textId);
        MenuKeys::Update(serializer, (String("Position") + index).c_str(), &keyLines[i].position);
    }
    serializer->SectionEnd();
}

// ---- keys ----

MenuKeyboard::KeyType MenuKeyboard::GetKeyTypeFromText(const String& token) {
    // A token that equals no key type name, such as "q" or "qQ", becomes a text key with those
    // characters.
    for (int i = 0; i < KEY_TYPE_COUNT; ++i) {
        if (token == KEY_TYPE_NAMES[i]) {
            return static_cast<KeyType>(i);
        }
    }
    return KEY_TYPE_TEXT;
}

// An out-of-range type gets a static empty string, so the returned reference always points at a
// live object.
const String& MenuKeyboard::GetTextureName(KeyType type, bool highlighted) const {
    static const String none;
    if (type < 0 || type >= KEY_TYPE_COUNT) {
        return none;
    }
    // Example: KEY_TYPE_SPACE is 2, so it uses textureNames[4] and [5], the "TextureSpace" and
    // "TextureSpaceHigh" entries.
    return textureNames[type * 2 + (highlighted ? 1 : 0)];
}

int MenuKeyboard::GetTextIdFromKeyType(KeyType type) {
    // An unknown type has no caption, the same as a text key.
    return type >= 0 && type < KEY_TYPE_COUNT ? KEY_TYPE_INFO[type].captionId : -1;
}

int MenuKeyboard::GetButtonWidthFromKeyType(KeyType type) {
    // An unknown type is one key wide.
    return type >= 0 && type < KEY_TYPE_COUNT ? KEY_TYPE_INFO[type].width : 1;
}

// Key ids are positions in keys, and lineId is the index in keyLines. A line with no text id makes
// no keys but keeps its number, so navigation can reach a line that has no keys.
void MenuKeyboard::CreateKeys() {
    // Sets the shift before any key exists, so every new caption starts from the normal text.
    SetShiftState(SHIFT_NORMAL);
    Vector2 extent(0.0f, 0.0f);
    for (std::size_t line = 0; line < keyLines.size(); ++line) {
        if (keyLines[line].textId < 0) {
            continue;
        }
        Vector2 position = keyLines[line].position;
        unsigned int index = 0;
        // Keys are placed left to right from the line's position; each key or gap moves the pen by
        // its width plus the spacing.
        for (const String& raw : SplitLayout(TextManager::Instance()->GetText(keyLines[line].textId, 0))) {
            const String token = Trimmed(raw);
            const KeyType type = GetKeyTypeFromText(token);
            // No key type has an empty name, so an empty token is always a gap. A gap takes up one
            // key's width but no index, so indices stay consecutive across gaps.
            if (token.IsEmpty() && type == KEY_TYPE_TEXT) {
                position.x += buttonSize.x + buttonSpacing;
                continue;
            }
            const float width = CreateKey(type, token, position, static_cast<unsigned int>(line), index++);
            extent.x = std::max(extent.x, position.x + width);
            extent.y = std::max(extent.y, position.y + buttonSize.y);
            position.x += width + buttonSpacing;
        }
    }
    // The keyboard's rectangle grows to cover every key but never shrinks below its serialized
    // size.
    rect.rect.width = std::max(rect.rect.width, extent.x);
    rect.rect.height = std::max(rect.rect.height, extent.y);
}

float MenuKeyboard::CreateKey(KeyType type, const String& token, const Vector2& position, unsigned int line,
                              unsigned int index) {
    Key key;
    key.keyType = type;
    key.id = static_cast<unsigned int>(keys.size());
    key.lineId = line;
    key.index = index;
    // Special keys show their caption text in both shifts.
    if (type != KEY_TYPE_TEXT) {
        key.txt[SHIFT_NORMAL] = TextManager::Instance()->GetText(GetTextIdFromKeyType(type), 0);
        key.txt[SHIFT_BIG] = key.txt[SHIFT_NORMAL];
    } else if (CharacterCount(token) == 1) {
        key.txt[SHIFT_NORMAL] = token;
        key.txt[SHIFT_BIG] = token;
    } else {
        key.txt[SHIFT_NORMAL] = token.Left(1);
        key.txt[SHIFT_BIG] = token.SubString(1, CharacterCount(token) - 1);
    }

    MenuButton* const button = new MenuButton();
    key.button = button;
    // Names the button with its decimal key id, so the child named "3" is key 3.
    button->SetName(String(static_cast<int>(key.id)).c_str());
    AddChild(button);
    button->SetBoolState(STATE_DYNAMIC, true, false);
    button->changeFrameOnCursor = true;
    button->SetMenu(menu);
    SetFrames(*button, type);

    MenuText* const caption = button->GetCaption();
    caption->fontName = CAPTION_FONT;
    caption->fontScale = Vector2(1.0f, 1.0f);
    caption->textColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    caption->highLightColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    caption->textOffset = textOffset;
    // A new key shows the caption of the current shift.
    caption->text = key.txt[currentShift];

    // The position and size scale inside the keyboard, so the keys follow it when it is resized.
    button->alignment.leftAlign = Align2d::COORD_ALIGN_TOPLEFT_SCALE;
    button->alignment.topAlign = Align2d::COORD_ALIGN_TOPLEFT_SCALE;
    button->alignment.widthAlign = Align2d::SIZE_SCALE;
    button->alignment.heightAlign = Align2d::SIZE_SCALE;
    const float units = static_cast<float>(GetButtonWidthFromKeyType(type));
    // Example: Space is 6 units; with buttonSize.x 40 and spacing 4 it is 6 * 40 + 5 * 4 = 260
    // wide, the same span as six single keys and the gaps between them.
    const float width = buttonSize.x * units + buttonSpacing * (units - 1.0f);
    button->rect.rect.Set(position.x, position.y, width, buttonSize.y);
    button->userData = this;
    button->highlightEffectName = IsBigKey(type) ? bigButtonHighlightEffect : buttonHighlightEffect;
    keys.push_back(key);
    return width;
}

// Every frame of a key uses its type's texture rectangle; only shift, caps and OK get more than
// the normal and highlighted pair.
void MenuKeyboard::SetFrames(MenuButton& button, KeyType type) const {
    std::vector<const String*> names = {&GetTextureName(type, false), &GetTextureName(type, true)};
    if (type == KEY_TYPE_SHIFT) {
        names.push_back(&textureNameShiftLocked);
        names.push_back(&textureNameShiftLockedHigh);
    } else if (type == KEY_TYPE_CAPS) {
        names.push_back(&textureNameCapsLocked);
        names.push_back(&textureNameCapsLockedHigh);
    } else if (type == KEY_TYPE_OK) {
        names.push_back(&textureNameOkDisabled);
    }
    button.SetFrameCount(static_cast<int>(names.size()));
    for (std::size_t frame = 0; frame < names.size(); ++frame) {
        button.ChangeTextureFile(*names[frame], static_cast<int>(frame));
        button.SetTextureRect(TexRectOf(type), static_cast<int>(frame));
    }
}

// BackSpace, Clear, Shift and Caps all use capsTexRect.
const FRect& MenuKeyboard::TexRectOf(KeyType type) const {
    switch (type) {
        case KEY_TYPE_TEXT:
            return buttonTexRect;
        case KEY_TYPE_OK:
        case KEY_TYPE_CANCEL:
            return okButtonTexRect;
        case KEY_TYPE_SPACE:
            return spaceTexRect;
        default:
            return capsTexRect;
    }
}

void MenuKeyboard::DestroyKeys() {
    // The button is detached first because a MenuItem's destructor does not leave its parent's
    // list.
    for (Key& key : keys) {
        RemoveChild(key.button);
        delete key.button;
    }
    keys.clear();
}

const MenuKeyboard::Key* MenuKeyboard::FindKey(unsigned int line, unsigned int index) const {
    for (const Key& key : keys) {
        if (key.lineId == line && key.index == index) {
            return &key;
        }
    }
    return nullptr;
}

// Compares only enabled keys of the line. Ties keep the earlier key because the test is strict,
// and a line with no enabled key gives null.
const MenuKeyboard::Key* MenuKeyboard::FindNearestKey(unsigned int line, float x) const {
    const Key* nearest = nullptr;
    float nearestDistance = FLT_MAX;
    for (const Key& key : keys) {
        if (key.lineId != line || !key.button->GetBoolState(STATE_ENABLED)) {
            continue;
        }
        const float distance = std::fabs(key.GetCenterX() - x);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &key;
        }
    }
    return nearest;
}

// Counts disabled keys too, so horizontal wrapping covers all of a line's indices.
unsigned int MenuKeyboard::GetNumKeysInLine(unsigned int line) const {
    return static_cast<unsigned int>(
        std::count_if(keys.begin(), keys.end(), [line](const Key& key) { return key.lineId == line; }));
}

// Maps the menu's selected item to this keyboard's key; any other item, or null, gives null.
const MenuKeyboard::Key* MenuKeyboard::GetCurrentLineAndIndex(const MenuItem* item) const {
    if (item == nullptr) {
        return nullptr;
    }
    for (const Key& key : keys) {
        if (key.button == item) {
            return &key;
        }
    }
    return nullptr;
}

// ---- editing ----

void MenuKeyboard::SetMenu(Menu* newMenu) {
    // Keys get the menu when they are created, so a new menu must reach them here as well.
    MenuItem::SetMenu(newMenu);
    for (Key& key : keys) {
        key.button->SetMenu(newMenu);
    }
    if (newMenu != nullptr) {
        newMenu->AddLogic(String(KeyboardMenuLogic::CLASS_NAME));
    }
}

// Looked up by name on every use, so the target can change while the keyboard exists; a captioned
// image gives its caption.
MenuText* MenuKeyboard::GetMenuText() const {
    if (targetMenuText.IsEmpty() || menu == nullptr) {
        return nullptr;
    }
    MenuItem* const item = menu->GetItem(targetMenuText.c_str());
    if (auto* const captioned = dynamic_cast<MenuCaptionedImage*>(item)) {
        return captioned->GetCaption();
    }
    return dynamic_cast<MenuText*>(item);
}

MenuText* MenuKeyboard::CurrentTarget() {
    MenuText* const target = GetMenuText();
    if (target == nullptr) {
        Warning("%s", NO_TARGET_WARNING);
    }
    return target;
}

// Replaces both callbacks before setting the text; without a target, only the callbacks change.
void MenuKeyboard::StartEditing(const String& text, const Callback& enter, const Callback& cancel) {
    onEnter = enter;
    onCancel = cancel;
    if (MenuText* const target = CurrentTarget()) {
        target->text = text;
    }
}

String MenuKeyboard::CheckTextLength(const String& text) const {
    // A negative maxTextLength means no limit. Example: with a limit of 8, a ten-character text
    // keeps its first 8.
    if (maxTextLength >= 0 && CharacterCount(text) > maxTextLength) {
        return text.Left(maxTextLength);
    }
    return text;
}

void MenuKeyboard::UpdateButtonStates(const String& text) {
    // OK is hidden rather than disabled while the text is empty or blank, which also stops Return
    // from pressing it.
    const bool showOk = !Trimmed(text).IsEmpty();
    for (Key& key : keys) {
        if (key.keyType == KEY_TYPE_OK) {
            key.button->SetBoolState(STATE_VISIBLE, showOk, false);
        }
    }
}

// Presses by key id; an id of no key does nothing.
void MenuKeyboard::OnButtonPressed(unsigned int id) {
    for (const Key& key : keys) {
        if (key.id == id) {
            // Copies: the callbacks of OK and cancel may change the keyboard.
            const KeyType type = key.keyType;
            const String text = key.txt[currentShift];
            OnButtonPressed(type, text);
            return;
        }
    }
}

void MenuKeyboard::OnButtonPressed(KeyType type, const String& text) {
    MenuText* const target = CurrentTarget();
    if (target == nullptr) {
        return;
    }
    EditTarget(*target, type, text);
    // OK visibility follows the text after every press, including presses from typing.
    UpdateButtonStates(target->GetDisplayText());
}

void MenuKeyboard::EditTarget(MenuText& target, KeyType type, const String& text) {
    // Edits start from the text the target shows, not from its text field.
    const String shown = target.GetDisplayText();
    switch (type) {
        case KEY_TYPE_TEXT:
            target.text = CheckTextLength(shown + text);
            // A one-shot shift falls back to normal after a single character.
            if (shiftOnce) {
                SetShiftState(SHIFT_NORMAL);
            }
            break;
        case KEY_TYPE_BACKSPACE:
            target.text = shown.Left(std::max(CharacterCount(shown) - 1, 0));
            if (target.text.IsEmpty()) {
                target.textId = -1;
            }
            break;
        case KEY_TYPE_SPACE:
            // Space does nothing on an empty text, so a text never starts with a space.
            if (!shown.IsEmpty()) {
                target.text = CheckTextLength(shown + String(" "));
            }
            break;
        case KEY_TYPE_CLEAR:
            target.text = "";
            target.textId = -1;
            break;
        case KEY_TYPE_SHIFT:
            // Shift toggles with a one-shot flag. Pressing it while big, even big from caps,
            // returns to normal.
            shiftOnce = true;
            SetShiftState(currentShift == SHIFT_NORMAL ? SHIFT_BIG : SHIFT_NORMAL);
            break;
        case KEY_TYPE_CAPS:
            // Caps toggles a big state that stays until it is pressed again.
            shiftOnce = false;
            SetShiftState(currentShift == SHIFT_NORMAL ? SHIFT_BIG : SHIFT_NORMAL);
            break;
        case KEY_TYPE_OK:
            // OK and cancel return early, skipping the typing sound, and give their callback the
            // text as shown.
            PlaySound(DONE_SOUND);
            onEnter(this, shown);
            return;
        case KEY_TYPE_CANCEL:
            PlaySound(DONE_SOUND);
            onCancel(this, shown);
            return;
        default:
            return;
    }
    PlaySound(TYPE_SOUND);
}

// Every caption switches to the new shift. Only shift and caps change frames: from normal, shift
// gives big with shiftOnce and locks the shift key, while caps locks the caps key.
void MenuKeyboard::SetShiftState(ShiftStates state) {
    currentShift = state;
    if (state == SHIFT_NORMAL) {
        // Clearing the flag for the normal state unlocks both keys.
        shiftOnce = false;
    }
    const bool big = state == SHIFT_BIG;
    for (Key& key : keys) {
        key.button->GetCaption()->text = key.txt[state];
        bool locked = false;
        if (key.keyType == KEY_TYPE_SHIFT) {
            locked = big && shiftOnce;
        } else if (key.keyType == KEY_TYPE_CAPS) {
            locked = big && !shiftOnce;
        } else {
            continue;
        }
        key.button->SetDefaultFrame(locked ? LOCKED_FRAME : 0);
        key.button->SetHighlightFrame(locked ? LOCKED_HIGH_FRAME : 1);
    }
}

void MenuKeyboard::Reset() {
    // With preselectShift, the first typed letter is big and the rest are normal.
    if (preselectShift) {
        shiftOnce = true;
        SetShiftState(SHIFT_BIG);
    } else {
        SetShiftState(SHIFT_NORMAL);
    }
    if (preselectDefaultKey) {
        SelectDefaultKey();
    }
    // The modal check in DoUpdate waits for a fresh render after a reset.
    isRendered = false;
}

// ---- selection ----

void MenuKeyboard::SelectKey(const Key* key) {
    // Without a menu nothing can be selected.
    if (key != nullptr && menu != nullptr) {
        menu->SelectItem(key->button, true);
    }
}

void MenuKeyboard::SelectDefaultKey() {
    if (menu == nullptr) {
        return;
    }
    const unsigned int line = static_cast<unsigned int>(0.5f * static_cast<float>(keyLines.size()));
    const unsigned int index = static_cast<unsigned int>(0.5f * static_cast<float>(GetNumKeysInLine(line)));
    SelectKey(FindKey(line, index));
}

void MenuKeyboard::OnConfirmed() {
    if (menu == nullptr) {
        return;
    }
    // Confirming presses the selected key only when it belongs to this keyboard.
    if (const Key* const key = GetCurrentLineAndIndex(menu->GetSelectedItem())) {
        OnButtonPressed(key->id);
    }
}

void MenuKeyboard::OnInputUpDown(bool up) {
    const Key* const current = menu != nullptr ? GetCurrentLineAndIndex(menu->GetSelectedItem()) : nullptr;
    // An empty layout also keeps the modulo below from dividing by zero.
    if (current == nullptr || keyLines.empty()) {
        SelectDefaultKey();
        return;
    }
    const unsigned int lines = static_cast<unsigned int>(keyLines.size());
    const unsigned int line = up ? (current->lineId + lines - 1) % lines : (current->lineId + 1) % lines;
    SelectKey(FindNearestKey(line, current->GetCenterX()));
}

void MenuKeyboard::OnInputRightLeft(bool right) {
    const Key* const current = menu != nullptr ? GetCurrentLineAndIndex(menu->GetSelectedItem()) : nullptr;
    if (current == nullptr) {
        SelectDefaultKey();
        return;
    }
    const unsigned int count = GetNumKeysInLine(current->lineId);
    unsigned int index = current->index;
    // Steps around the line at most once, skipping disabled keys. Example: with 5 keys, left from
    // index 0 tries 4 first; if every other key is disabled, the selection stays.
    for (unsigned int step = 0; step < count; ++step) {
        index = right ? (index + 1) % count : (index + count - 1) % count;
        const Key* const candidate = FindKey(current->lineId, index);
        if (candidate != nullptr && candidate->button->GetBoolState(STATE_ENABLED)) {
            SelectKey(candidate);
            return;
        }
    }
}

// Message ids are looked up by name on each call; only the four directions are consumed.
bool MenuKeyboard::OnMessage(int message, void*) {
    MessageServer* const server = MessageServer::Instance();
    if (message == server->GetMessageId("menu up")) {
        OnInputUpDown(true);
    } else if (message == server->GetMessageId("menu down")) {
        OnInputUpDown(false);
    } else if (message == server->GetMessageId("menu left")) {
        OnInputRightLeft(false);
    } else if (message == server->GetMessageId("menu right")) {
        OnInputRightLeft(true);
    } else {
        return false;
    }
    return true;
}

// ---- the passes ----

void MenuKeyboard::HandleInputEvents(MenuTraversalState* state) {
    MenuItem::HandleInputEvents(state);
    // The keyboard itself is never hit, only its keys; the menu manager confirms the modal
    // keyboard on a click only while the pointer was over it, so over a key counts.
    inputInsideLastUpdate = IsInputInsideChildren(state);
}

// Only one of shift, backspace and back acts per update. Back calls the cancel callback and
// returns, skipping the modal handshake and the key layers for that frame.
void MenuKeyboard::DoUpdate(MenuTraversalState*) {
    const InputController* const input = InputController::Instance();
    if (input->ReadInput(ACTION_SHIFT, 0) != 0.0f) {
        OnButtonPressed(KEY_TYPE_SHIFT, String(""));
    } else if (input->ReadInput(ACTION_BACKSPACE, 0) != 0.0f) {
        OnButtonPressed(KEY_TYPE_BACKSPACE, String(""));
    } else if (input->ReadInput(ACTION_BACK, 0) != 0.0f) {
        const MenuText* const target = GetMenuText();
        onCancel(this, target != nullptr ? target->GetDisplayText() : String(""));
        return;
    }
    if (menu != nullptr) {
        // A keyboard not drawn since the last update gives up the modal slot. Any update that
        // finds no modal item resets the shift and selection, so the keyboard starts fresh on the
        // frame it becomes modal.
        const MenuItem* const modalBefore = menu->GetModalItem();
        menu->SetModalItem(isRendered ? this : nullptr);
        isRendered = false;
        if (modalBefore == nullptr) {
            Reset();
        }
        if (menu->GetModalItem() == this) {
            TypeFromPcKeyboard();
            // Asked again every frame: a keyboard that closes gives the keys back to the remote.
            PadTyping::Get().Ask();
        }
    }
    for (Key& key : keys) {
        // Render draws lower layers first, so the selected key's highlight lies over its
        // neighbours.
        key.button->zLayer = key.button->GetBoolState(STATE_SELECTED) ? 1 : 0;
    }
}

void MenuKeyboard::TypeFromPcKeyboard() {
    char typed[PadTyping::MAX_TYPED];
    const s32 count = PadTyping::Get().Take(typed, PadTyping::MAX_TYPED);
    // Stops after a press of OK, so characters typed after Return are not pressed after the enter
    // callback has run.
    for (s32 i = 0; i < count && PressTyped(typed[i]); ++i) {
    }
}

// Only the keys the keyboard shows type: a character it has no key for is left out, as the
// pointer could not type it either.
bool MenuKeyboard::PressTyped(char typed) {
    // Return, Backspace and space map to their special keys; any other character must match a text
    // key.
    const KeyType type = typed == PadTyping::RETURN      ? KEY_TYPE_OK
                         : typed == PadTyping::BACKSPACE ? KEY_TYPE_BACKSPACE
                         : typed == ' '                  ? KEY_TYPE_SPACE
                                                         : KEY_TYPE_TEXT;
    const Key* const key = type == KEY_TYPE_TEXT ? FindTextKey(typed) : FindKeyOfType(type);
    // A missing or hidden key skips the character but keeps the loop going.
    if (key == nullptr || !key->button->GetBoolState(STATE_VISIBLE)) {
        return true;
    }
    // The selection follows the typing, as if the key had been pointed at.
    SelectKey(key);
    if (type == KEY_TYPE_TEXT) {
        // The letter as typed, whatever the keyboard's shift shows.
        const char text[2] = {typed, '\0'};
        // The shift state still resets after a one-shot shift, because EditTarget handles this
        // press like any text key.
        OnButtonPressed(type, String(text));
    } else {
        OnButtonPressed(key->id);
    }
    // False after OK, which ends TypeFromPcKeyboard's loop.
    return type != KEY_TYPE_OK;
}

// The first key of that type in creation order.
const MenuKeyboard::Key* MenuKeyboard::FindKeyOfType(KeyType type) const {
    for (const Key& key : keys) {
        if (key.keyType == type) {
            return &key;
        }
    }
    return nullptr;
}

// Matches a text key whose normal or big caption is exactly this one character.
const MenuKeyboard::Key* MenuKeyboard::FindTextKey(char typed) const {
    const char text[2] = {typed, '\0'};
    for (const Key& key : keys) {
        if (key.keyType == KEY_TYPE_TEXT && (key.txt[SHIFT_NORMAL] == text || key.txt[SHIFT_BIG] == text)) {
            return &key;
        }
    }
    return nullptr;
}

// The buttons draw themselves as children; this only tells the next DoUpdate that the keyboard was
// on screen.
void MenuKeyboard::DoRender(MenuTraversalState*) {
    isRendered = true;
}
