#pragma once
#include "Library/Main/MainProgram.h"

class Font;
class InputMapper;

// The game's hooks into the program object: it seeds the random generators, prepares the
// loading screen for each switch, makes the game's input mapper and turns controller problems
// into system messages, and makes the menus' fonts.
class Main : public MainCallbacks {
public:
    static constexpr u32 RANDOM_SEED_MASK = 0x0FFFFFFF;
    static constexpr u32 MERSENNE_SEED = 19650218;

    Main() = default;
    ~Main() override;

    void OnInit() override;
    void OnExit() override;
    void OnStateSwitch(const char* name, const std::vector<GameState::ParamEntry>& params) override;
    void OnStateSwitchComplete(const char* name,
                               const std::vector<GameState::ParamEntry>& params) override;
    void OnMainFlagsChanged() override;
    void InitFonts() override;
    void RegisterServices(ProgramSteps& steps, GameHooks& hooks) override;

    // Makes the program's services that must exist before the first state.
    void PreInitMemory();
    // A forced disc probe, then the loading screen for the named state.
    void PrepareLoadingScreen(const char* name, const std::vector<GameState::ParamEntry>& params);
    // Shows the message of the first controller problem, or closes a message whose cause is
    // gone.
    void CheckMainFlags();
    // The message of a flag: its text with "%number%" made the remote's number, counted from 1.
    static String MainFlagMessage(const char* text, MainFlag flag, int param);
    // The text id of each flag's message.
    static int MainFlagTextId(MainFlag flag);

    // The text ids of the controller messages.
    enum ControllerText : int {
        TEXT_EXTENSION_CONNECTED = 1,
        TEXT_REMOTE_DISCONNECTED = 2,
        TEXT_BOARD_BATTERY = 20019,
        TEXT_NOT_ON_BOARD = 20021,
        TEXT_BOARD_DISCONNECTED = 20022,
    };
    InputMapper* GetInputMapper() const { return inputMapper; }

    // The names the menus draw their texts in; all are the disc's body font, the small menu
    // font drawn smaller by its texts' own scale, and the HUD's base font.
    static constexpr const char* MENU_FONT_NAMES[] = {"normal", "menu", "menu_small", "hud"};
    // The HUD's colour fonts: the page's file under the font texture path and the name.
    struct HudFont {
        const char* file;
        const char* name;
    };
    static constexpr int HUD_FONT_COUNT = 3;
    static constexpr HudFont HUD_FONTS[HUD_FONT_COUNT] = {{"toonish_neutral.tga", "hudNeutral"},
                                                          {"toonish_negative.tga", "hudNegative"},
                                                          {"toonish_positive.tga", "hudPositive"}};
    // The symbol font, whose characters stand for the remote's buttons in a text.
    static constexpr HudFont SYMBOL_FONT = {"symbols.tga", "symbol"};
    // Deletes the fonts (OnExit does, before the text display lets go of its registry).
    void ExitFonts();
    // The font behind them; null before InitFonts and when the disc has none.
    Font* GetMenuFont() const { return menuFont; }
    // Null before InitFonts and when the disc lacks it.
    Font* GetHudFont(int index) const { return index >= 0 && index < HUD_FONT_COUNT ? hudFonts[index] : nullptr; }
    // Null before InitFonts and when the disc lacks it.
    Font* GetSymbolFont() const { return symbolFont; }

private:
    // The font of that file, registered under the name; null, reported by the font, when the
    // disc lacks it.
    static Font* AddFont(const char* file, const char* name);

    InputMapper* inputMapper = nullptr;
    Font* menuFont = nullptr;
    Font* hudFonts[HUD_FONT_COUNT] = {};
    Font* symbolFont = nullptr;
};
