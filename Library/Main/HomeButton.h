#pragma once
#include "Console/hbm/HBM.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Util/Singleton.h"

#include <string>
#include <vector>

// The console's home-button menu over the game: the program object opens it when a remote
// presses HOME, the frame loop updates it and ends the run on its exit code, and the program
// object draws it last in the frame over the frozen game picture. This class loads the menu's
// data files, starts and stops the menu library, feeds it the remotes, gives it its texts from
// the text database and turns the player's choice into the run's exit code.
class HomeButton : public Singleton<HomeButton> {
public:
    enum ExitCode : int {
        EXIT_NONE = 0,
        EXIT_MENU = 1,      // leave to the console's menu
        EXIT_RESET = 2,     // start again
        EXIT_SHUTDOWN = 3,
    };

    // The text database's ids of the menu's texts (the library's own English stands in for a
    // missing one).
    enum TextId : int {
        TEXT_TITLE = 90101,
        TEXT_BACK = 90102,
        TEXT_MENU = 90103,
        TEXT_RESET = 90104,
    };

    // The game's input action of the HOME button.
    static constexpr int HOME_ACTION = 50;
    // The disc folder of the menu's data files.
    static constexpr const char* DATA_FOLDER = "wii/homebutton";
    static constexpr unsigned long WORK_MEMORY_SIZE = 0x80000;
    static constexpr unsigned long SOUND_MEMORY_SIZE = 100096;

    void Init();
    void Exit();
    // Opens the menu; nothing when it is open already.
    void Show();
    // The menu fades to black and then ends the run (a reset or power press while it is open).
    void FadeOut();
    bool IsShown() const { return isShown; }
    ExitCode GetExitCode() const { return exitCode; }
    // One step of the open menu; the time is not used.
    void Update(float dt);
    // Draws the open menu; called inside the program object's frame.
    void Render();

    // The layout archive of a console language (SCGetLanguage's numbering).
    static const char* LayoutFileName(int consoleLanguage);
    // The menu's region: the console language, or 0 for one the menu does not know.
    static s32 MenuRegion(int consoleLanguage);
    // Half the width and height of the menu's picture in its own units, over a video picture
    // of the given size.
    static Vec2 MenuUnits(f32 viWidth, f32 viHeight, bool pal, bool widescreen);
    // The whole file, its length rounded up to 32 bytes in size, zeros after the file's bytes,
    // in a buffer freed by Exit; null (size 0) when the disc has no such file. The bytes read
    // go to length when asked.
    unsigned char* ReadDvdFile(const char* path, HeapHint hint, unsigned long& size, u32* length = nullptr);
    const HBMDataInfo& GetInfo() const { return hbmInfo; }
    const HBMControllerData& GetControllerData() const { return conData; }

private:
    friend class Singleton<HomeButton>;
    HomeButton() = default;

    void InitHomeButtonInfo(HBMDataInfo* info);
    // Makes the menu from the set-up record; a layout the menu refuses is reported with its
    // file, which the menu itself, given only the bytes, cannot name.
    void CreateMenu();
    void LoadSound();
    void InitCursorPos(HBMControllerData* data);
    // Hands the menu its texts in the current language and the built-in font.
    void GiveTexts();
    // Each remote's newest sample and pointer for the menu.
    void ReadRemotes();
    // The menu closed with the player's choice.
    void Close(int button);
    // A buffer of the menu's own, freed by Exit.
    unsigned char* Allocate(unsigned long size, HeapHint hint);
    static s32 SoundCallback(s32 event, s32 num);

    bool isShown = false;
    bool drawModeFlag = false;
    ExitCode exitCode = EXIT_NONE;
    unsigned char* hbmBuffer = nullptr;
    unsigned char* sound_buf = nullptr;
    unsigned char* sound_data = nullptr;
    std::vector<unsigned char*> tidyUp;
    HBMDataInfo hbmInfo;
    std::string layoutPath;
    HBMControllerData conData;
};
