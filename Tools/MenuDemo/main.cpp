// menu-demo: loads a menu file from the sample disc's menus (by default the demonstration
// menu) with the theme's textures, the body font, the English texts and the pointer cursor,
// shows it through the menu manager and draws it for a number of frames; in a window
// when a display is present, else headless. A script can drive the remote's pointer and
// buttons (see MenuScript).
//   menu-demo [--menu NAME] [--under NAME] [--input SCRIPT] [--popup] [--frames N]
//             [--headless | --window] [--size WxH] [--screenshot FILE]
//   menu-demo --hud [--narrow] [--frames N] [--headless | --window] [--screenshot FILE]
// With --under, another menu is shown beneath (the main menu's backdrop under its screens).
// With --popup, the popup box asks its question over the menu. With --hud, the sample race
// HUD is drawn over the sample level instead, every element showing a value (--narrow: a 4:3
// picture instead of the 16:9 one).
// With --screenshot, the last presented frame is written as a PNG at the window's size (--size,
// whose shape also sets the console to 16:9 or 4:3). Answers 0 on success.

#include "Console/dvd/DVD.h"
#include "Console/os/HostAllocScope.h"
#include "Game/GameStates/MainMenu/MenuFlakes.h"
#include "Game/GameStates/MenuPortrait.h"
#include "Game/Menu/GameMenuEffectClasses.h"
#include "Game/GameStates/MenuTransformer.h"
#include "Game/GameStates/SelectionLogic.h"
#include "Game/Menu/MenuModel.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Input/InputController.h"
#include "Library/Main/LogoScreenLogic.h"
#include "Library/Main/PassThroughMenuLogic.h"
#include "Library/CommonSettings.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/PopupMessage/PopupMessage.h"
#include "Library/PopupMessage/PopupMessageMenuLogic.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tools/DemoOptions/DemoOptions.h"
#include "Tools/DemoOptions/DemoRenderer.h"
#include "Tools/SampleDisc/SampleMainMenus.h"
#include "Tools/LevelDemo/LevelDemoMain.h"
#include "Tools/MenuDemo/HudDemoScene.h"
#include "Tools/MenuDemo/MenuScript.h"
#include "Tools/SampleDisc/SampleCalibrationMenu.h"
#include "Tools/SampleDisc/SampleMenuCurves.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleCharacterMenus.h"
#include "Tools/SampleDisc/SampleCurling.h"
#include "Tools/SampleDisc/SampleKeyboard.h"
#include "Tools/SampleDisc/SampleDisciplineHudMenus.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"
#include "Tools/SampleDisc/SampleDisciplineMenus.h"
#include "Tools/SampleDisc/SampleFreeStyle.h"
#include "Tools/SampleDisc/SampleFrontEndScreens.h"
#include "Tools/SampleDisc/SampleMenus.h"
#include "Tools/SampleDisc/SamplePortraits.h"
#include "Tools/SampleDisc/SampleResultMenus.h"
#include "Tools/SampleDisc/SampleTexts.h"
#include "Tools/SampleDisc/SampleWinterMenu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The sample disc's menus written to a disc folder of their own, which goes when the demo
// ends.
class MenuDisc {
public:
    MenuDisc() {
        const HostAllocScope host;
        std::string pattern = (std::filesystem::temp_directory_path() / "menu-demo-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            root = pattern;
            std::string error;
            written = SampleMenuTheme::Write(root, error) && SampleTexts::Write(root, error) &&
                      SampleMenus::Write(root, error) && SamplePortraits::Write(root, error) &&
                      SampleWinterMenu::Write(root, error) && SampleKeyboard::Write(root, error) &&
                      SampleCharacter::Write(root, error) &&
                      SampleDisciplineHudMenus::Write(root, error) && SampleCurling::Write(root, error) &&
                      SampleResultMenus::Write(root, error) && SampleCalibrationMenu::Write(root, error) &&
                      SampleDisciplineMenus::Write(root, error) && SampleMainMenus::Write(root, error) &&
                      SampleCharacterMenus::Write(root, error) && SampleFrontEndScreens::Write(root, error) &&
                      SampleFreeStyle::Write(root, error);
            if (!written) {
                std::fprintf(stderr, "menu-demo: %s\n", error.c_str());
            }
            DVDSetRoot(root.c_str());
            FileSystem::Instance()->SetShortcut("<CP>", "common", false);
            FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
        }
    }
    ~MenuDisc() {
        FileSystem::Instance()->RemoveShortcut("<TP>");
        FileSystem::Instance()->RemoveShortcut("<CP>");
        DVDSetRoot(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    MenuDisc(const MenuDisc&) = delete;
    MenuDisc& operator=(const MenuDisc&) = delete;

    bool IsWritten() const { return written; }

private:
    std::filesystem::path root;
    bool written = false;
};

// The question the popup asks.
constexpr int POPUP_TEXT = 39;

// The demonstration menu's player card: a name and a look for its portrait.
void DressPlayerCard(Menu* menu) {
    if (menu == nullptr) {
        return;
    }
    menu->SetVariable("%player%", "Alex");
    MenuPortrait* const portrait = dynamic_cast<MenuPortrait*>(menu->GetItem("Portrait"));
    if (portrait == nullptr) {
        return;
    }
    CustomizationOptions look;
    look.Reset("Alex");
    look.gender = CustomizationOptions::GENDER_FEMALE;
    look.hairStyle = CustomizationOptions::HAIRSTYLE_4;
    look.eyeShape = CustomizationOptions::EYE_SHAPE_3;
    look.mouthShape = CustomizationOptions::MOUTH_SHAPE_1;
    look.skinColor = CustomizationOptions::SKIN_COLOR_3;
    look.hairColor = CustomizationOptions::HAIR_COLOR_4;
    portrait->SetCustomizationOptions(look);
}

// The remote screen's rows start hidden, and the main menu shows a row for each player of the
// game: the demo shows those of a two-player game, so that the screen is seen as it is played.
void ShowRemoteRows(const char* name, Menu* menu) {
    if (menu == nullptr || std::strcmp(name, "WiimoteMenu") != 0) {
        return;
    }
    for (const char* row : {"Player0", "Player1"}) {
        if (MenuItem* const item = menu->GetItem(row)) {
            item->SetBoolState(MenuItem::STATE_VISIBLE, true, false);
        }
    }
}

// Takes the demo's own options out of the command line, leaving the shared ones.
bool TakeOptions(int& argc, char** argv, const char*& menu, const char*& script, const char*& under, bool& popup) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--popup") == 0) {
            popup = true;
        } else if (std::strcmp(argv[i], "--under") == 0 && i + 1 < argc) {
            under = argv[++i];
        } else if ((std::strcmp(argv[i], "--menu") == 0 || std::strcmp(argv[i], "--input") == 0) && i + 1 < argc) {
            (std::strcmp(argv[i], "--menu") == 0 ? menu : script) = argv[i + 1];
            ++i;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return true;
}

bool ReadScript(const char* path, MenuScript& script) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "menu-demo: cannot read %s\n", path);
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return script.Parse(text.str()) == 0;
}

// The body font under the name the menus draw with, and the English texts.
class DemoFontAndTexts {
public:
    DemoFontAndTexts() {
        TextDisplay::Instance()->Init();
        loaded = font.Create((std::string(CommonSettings::Instance()->fontTexturePath.c_str()) + "normal.tga").c_str(),
                             Font::CHARSET_EUROPE);
        TextDisplay::Instance()->AddFont("normal", &font);
        loaded = TextManager::Instance()->Init(CommonSettings::LANGUAGE_ENGLISH) && loaded;
    }
    ~DemoFontAndTexts() {
        TextManager::Instance()->Exit();
        TextDisplay::Instance()->Exit();
    }
    DemoFontAndTexts(const DemoFontAndTexts&) = delete;
    DemoFontAndTexts& operator=(const DemoFontAndTexts&) = delete;

    bool IsLoaded() const { return loaded; }

private:
    Font font;
    bool loaded = false;
};


// The race HUD over the sample level.
int RunHud(int argc, char** argv) {
    HudDemoScene scene;
    LevelDemoMain::Scene steps;
    steps.build = [&scene](const LevelDisc& disc, int frames) { return scene.Build(disc, frames); };
    steps.draw = [&scene](int frame) { scene.Draw(frame); };
    steps.release = [&scene] { scene.Release(); };
    return LevelDemoMain::Run("menu-demo", 60, argc, argv, steps);
}

}  // namespace

int main(int argc, char** argv) {
    if (LevelDemoMain::TakeOption(argc, argv, "--hud")) {
        return RunHud(argc, argv);
    }
    IsMainThread();
    const char* menuName = SampleMenus::DEMO_MENU;
    const char* scriptPath = nullptr;
    const char* underName = nullptr;
    bool popup = false;
    TakeOptions(argc, argv, menuName, scriptPath, underName, popup);
    DemoOptions options("menu-demo", 60);
    if (!options.Parse(argc, argv)) {
        std::fprintf(stderr, "       menu-demo also takes [--menu NAME] [--under NAME] [--input SCRIPT] [--popup]\n");
        return 2;
    }
    MenuScript script;
    if (scriptPath != nullptr && !ReadScript(scriptPath, script)) {
        return 2;
    }
    if (!options.StartDevice()) {
        return 1;
    }
    const MenuDisc disc;
    if (!disc.IsWritten()) {
        return 1;
    }
    // A night-blue backdrop behind the menu.
    DemoRenderer renderer({18, 26, 48, 255});
    TextureManager::Instance()->Init();
    Render2d::Instance()->Init();
    MenuHelper::Instance()->Init();
    SampleMenuCurves::Fill(MenuHelper::Instance());
    const DemoFontAndTexts texts;
    if (!texts.IsLoaded()) {
        std::fprintf(stderr, "menu-demo: the sample disc's font or texts cannot be read\n");
    }
    Cursors::Instance()->Init();
    InputController::Instance()->RegisterInputMapper(&script);
    MenuManager* const menus = MenuManager::Instance();
    // The sample menus' logics: the popup box, the logo sequence and the selection footer.
    PopupMessageMenuLogic::Register();
    LogoScreenLogic::Register();
    SelectionLogic::Register();
    PassThroughMenuLogic::Register();
    MenuItem::RegisterItemClass<MenuPortrait>();
    // The game's flakes and effects, which the winter screen shows.
    MenuFlakes::Register();
    GameMenuEffectClasses::Register();
    MenuItem::RegisterItemClass<MenuModel>();
    // The models of menu model items.
    Granny::Instance()->Init();
    MenuItem::RegisterItemClass<MenuTransformer>();
    menus->Init();
    menus->enableSound = false;
    if (underName != nullptr) {
        // A menu drawn beneath, such as the main menu's backdrop under one of its screens.
        menus->ShowMenu(underName, 0, false);
    }
    Menu* const menu = menus->ShowMenu(menuName, 0, false);
    bool shown = menu != nullptr;
    DressPlayerCard(menu);
    ShowRemoteRows(menuName, menu);
    if (shown && popup) {
        // The damaged profile's question over the menu, as the main menu raises it.
        PopupMessage::DisplayMessage(TextManager::Instance()->GetText(POPUP_TEXT, 0), PopupMessage::TYPE_YESNO, 0, "", "");
        shown = menus->GetMenu(PopupMessage::MENU_NAME, false) != nullptr;
    }
    bool ok = shown && renderer.Run(options.Frames(), [menus, &script](int frame) {
        script.SetFrame(frame);
        menus->Update(1.0f / 60.0f);
        Cursors::Instance()->Update(1.0f / 60.0f);
        menus->Render();
        Cursors::Instance()->Render();
    });
    ok = ok && options.SaveScreenshot();
    menus->Exit();
    Granny::Instance()->Exit();
    InputController::Instance()->UnregisterInputMapper(&script);
    Cursors::Instance()->Exit();
    MenuHelper::Instance()->Exit();
    Render2d::Instance()->Exit();
    return ok ? 0 : 1;
}
