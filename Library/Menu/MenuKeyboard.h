#pragma once
#include "Library/Math/Vector2.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Util/Delegate.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"

#include <vector>

class MenuButton;
class MenuText;

// The on-screen keyboard of the name entries: key buttons built from layout lines of the text
// database, editing the text of a target item of the same menu and reporting the result
// through the confirm and cancel callbacks of whoever started the editing.
//
// A layout line is a text of "|"-separated tokens: a character token makes a text key (one
// character for both shift states, or the normal one followed by the big one, "aA"), a key
// name of KEY_TYPE_NAMES a special key, and an empty token a gap of one key. The keyboard owns
// its key buttons; they hang below it as children.
//
// Texts are cut by characters of the game's character set, which holds one byte per
// character, so a cut never splits one.
class MenuKeyboard : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuKeyboard";
    static constexpr const char* NO_TARGET_WARNING = "Can't find target textitem for keyboard\n";
    static constexpr const char* TYPE_SOUND = "WSD_TYPE";
    static constexpr const char* DONE_SOUND = "WSD_TYPE_DONE";
    // The actions of remote 0 the keyboard reads itself: back, shift and backspace.
    static constexpr int ACTION_BACK = 40;
    static constexpr int ACTION_SHIFT = 45;
    static constexpr int ACTION_BACKSPACE = 46;
    // More layout lines than any keyboard has; a file asking for more gets this many.
    static constexpr int MAX_LINES = 64;

    enum KeyType : int {
        KEY_TYPE_TEXT = 0,
        KEY_TYPE_BACKSPACE = 1,
        KEY_TYPE_SPACE = 2,
        KEY_TYPE_CLEAR = 3,
        KEY_TYPE_SHIFT = 4,
        KEY_TYPE_CAPS = 5,
        KEY_TYPE_OK = 6,
        KEY_TYPE_CANCEL = 7,
        KEY_TYPE_COUNT = 8,
    };
    // The token of each key type in a layout line.
    static const char* const KEY_TYPE_NAMES[KEY_TYPE_COUNT];

    enum ShiftStates : int { SHIFT_NORMAL = 0, SHIFT_BIG = 1, SHIFT_COUNT = 2 };

    struct KeyLine {
        // The layout's text id; negative for an empty line.
        int textId = -1;
        // Of the line's first key, relative to the keyboard.
        Vector2 position;
    };

    struct Key {
        KeyType keyType = KEY_TYPE_TEXT;
        MenuButton* button = nullptr;
        String txt[SHIFT_COUNT];
        unsigned int id = 0;
        unsigned int lineId = 0;
        unsigned int index = 0;

        float GetCenterX() const;
    };

    using Callback = Delegate<void, MenuKeyboard*, const String&>;

    MenuKeyboard();
    ~MenuKeyboard() override;

    void Serialize(Serializer* serializer, const char* section) override;
    // "menu up", "menu down", "menu left" and "menu right" move the selection.
    bool OnMessage(int message, void* data) override;
    // Presses the key selected in the menu.
    void OnConfirmed() override;
    void HandleInputEvents(MenuTraversalState* state) override;
    void DoUpdate(MenuTraversalState* state) override;
    void DoRender(MenuTraversalState* state) override;
    void SetMenu(Menu* newMenu) override;

    void StartEditing(const String& text, const Callback& enter, const Callback& cancel);
    // Nothing for an id no key has.
    void OnButtonPressed(unsigned int id);
    void OnButtonPressed(KeyType type, const String& text);
    void SetShiftState(ShiftStates state);
    void Reset();
    void SelectDefaultKey();
    void OnInputUpDown(bool up);
    void OnInputRightLeft(bool right);

    // The edited text item: the caption of a button or switch, or a text item; null when the
    // menu has no item of that name.
    MenuText* GetMenuText() const;
    static KeyType GetKeyTypeFromText(const String& token);
    const String& GetTextureName(KeyType type, bool highlighted) const;
    static int GetTextIdFromKeyType(KeyType type);
    static int GetButtonWidthFromKeyType(KeyType type);
    // The text cut to maxTextLength characters, when there is a limit.
    String CheckTextLength(const String& text) const;
    // The OK keys show only for a text that is not blank.
    void UpdateButtonStates(const String& text);
    void CreateKeys();
    void DestroyKeys();
    const Key* FindKey(unsigned int line, unsigned int index) const;
    // The enabled key of the line whose centre is nearest to x; null when it has none.
    const Key* FindNearestKey(unsigned int line, float x) const;
    unsigned int GetNumKeysInLine(unsigned int line) const;
    // The key whose button is the item; null for any other item.
    const Key* GetCurrentLineAndIndex(const MenuItem* item) const;
    const std::vector<Key>& GetKeys() const { return keys; }
    ShiftStates GetShiftState() const { return currentShift; }
    bool IsShiftOnce() const { return shiftOnce; }

    std::vector<KeyLine> keyLines;
    // Normal and highlighted, by key type.
    String textureNames[KEY_TYPE_COUNT * 2];
    String textureNameShiftLocked;
    String textureNameCapsLocked;
    String textureNameShiftLockedHigh;
    String textureNameCapsLockedHigh;
    String textureNameOkDisabled;
    String targetMenuText;
    Vector2 buttonSize;
    float buttonSpacing = 1.0f;
    Vector2 textOffset;
    String buttonHighlightEffect;
    String bigButtonHighlightEffect;
    FRect buttonTexRect;
    FRect okButtonTexRect;
    FRect spaceTexRect;
    FRect capsTexRect;
    int maxTextLength = -1;
    bool preselectShift = true;
    bool preselectDefaultKey = false;
    Callback onEnter;
    Callback onCancel;

private:
    void OnEnterDefault(MenuKeyboard* keyboard, const String& text);
    void OnCancelDefault(MenuKeyboard* keyboard, const String& text);
    void SerializeTextures(Serializer* serializer);
    void SerializeLines(Serializer* serializer);
    // Makes the key at the position and answers its width.
    float CreateKey(KeyType type, const String& token, const Vector2& position, unsigned int line,
                    unsigned int index);
    void SetFrames(MenuButton& button, KeyType type) const;
    const FRect& TexRectOf(KeyType type) const;
    // The new text of the target for a key, and the sound of the key.
    void EditTarget(MenuText& target, KeyType type, const String& text);
    void SelectKey(const Key* key);
    MenuText* CurrentTarget();
    // What the PC keyboard typed since the last frame, each character on the key showing it.
    void TypeFromPcKeyboard();
    // False once the character ended the editing (Return on the OK key).
    bool PressTyped(char typed);
    const Key* FindKeyOfType(KeyType type) const;
    const Key* FindTextKey(char typed) const;

    std::vector<Key> keys;
    ShiftStates currentShift = SHIFT_NORMAL;
    bool shiftOnce = false;
    bool isRendered = false;
};
