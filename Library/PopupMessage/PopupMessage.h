#pragma once
#include "Library/Util/String.h"

class PopupMessageCallback;

// The game's question box over the menus, shown in the menu "PopupMessage" and raised by any
// part of the game without an object of its own: it keeps what the box is about (texts, which
// buttons, what to do on OK or cancel, whom to tell) and carries out the answer. The menu's
// logic fills the box from here and answers through OnOk and OnCancel.
//
// While a box is up the program updates only the menus, and the cursors, the screen fader and
// the volume setters hold still: they read popupMessageShown.
class PopupMessage {
public:
    static constexpr const char* MENU_NAME = "PopupMessage";
    static constexpr const char* FILE_SYSTEM_ERROR_MENU = "FileSystemError";
    static constexpr const char* DELETE_PROFILE = "DeleteProfile";

    enum Type : int {
        TYPE_OKONLY = 0,
        TYPE_OKCANCEL = 1,
        TYPE_YESNO = 2,
        TYPE_DELETE_PROFILE = 3,
        TYPE_NOTHING = 4,
    };
    enum Result : int { RESULT_NONE_YET = 0, RESULT_OK = 1, RESULT_CANCEL = 2, RESULT_YES = 3, RESULT_NO = 4 };

    // Deletes the first profile; answers whether the save storage is fine afterwards. The game
    // sets it: the save storage lies above this layer.
    using ProfileDeleter = bool (*)();

    // Initialize, then the default button, then the menu shown.
    static void DisplayMessage(const String& message, Type type, int _defaultButton, const String& messageOnOk,
                               const String& messageOnCancel);
    // Keeps the box's texts and actions without showing the menu; the box counts as shown.
    static void Initialize(const String& message, const String& header, Type type, const String& _popupMessageOnOk,
                           const String& _popupMessageOnCancel, PopupMessageCallback* _callbackObj);
    // YES for a yes/no box, else OK; runs the OK action, tells the callback and clears the box.
    static void OnOk();
    // NO for a yes/no box, else CANCEL; the same with the cancel action.
    static void OnCancel();
    // Runs a named action: "DeleteProfile" deletes the first profile and shows the storage's
    // error box when that fails; any other name does nothing.
    static void SendMessage(const char* message);
    static void CleanUp();

    static void SetProfileDeleter(ProfileDeleter deleter) { profileDeleter = deleter; }

    static const char* GetMessage() { return popupMessage; }
    static const char* GetHeader() { return popupHeader; }
    static const char* GetMessageOnOk() { return popupMessageOnOk; }
    static const char* GetMessageOnCancel() { return popupMessageOnCancel; }

    static inline Type popupType = TYPE_OKONLY;
    static inline Result popupResult = RESULT_NONE_YET;
    static inline PopupMessageCallback* callbackObj = nullptr;
    static inline int defaultButton = 1;
    static inline bool showHelper = true;
    // True while any popup is on screen: the program updates only the menus then.
    static inline bool popupMessageShown = false;

private:
    // Plain storage: it outlives every heap, whatever the order of the program's exit. Texts
    // longer than a box shows are cut.
    static constexpr unsigned int TEXT_SIZE = 512;
    static constexpr unsigned int NAME_SIZE = 64;

    static void Store(char* target, unsigned int size, const char* text);

    static inline char popupMessage[TEXT_SIZE] = {};
    static inline char popupHeader[TEXT_SIZE] = {};
    static inline char popupMessageOnOk[NAME_SIZE] = {};
    static inline char popupMessageOnCancel[NAME_SIZE] = {};
    static inline ProfileDeleter profileDeleter = nullptr;
};
