#pragma once
#include "Benchmarks/WrittenDisc.h"
#include "Console/dvd/DVD.h"
#include "Game/Main.h"
#include "Library/CommonSettings.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"
#include "Tools/SampleDisc/SampleMenuCurves.h"

#include <functional>
#include <utility>

// The services a benchmark's screens, HUD and race run on, over a written disc: the disc's
// shortcuts, graphics with textures, 2D and text drawing, the menu curves, the game's fonts,
// the English texts, the cursors and the menu manager (its sounds off). beforeMenus runs once
// the texts are read, just before the menu manager starts (item classes, menu logics, storage),
// and its answer joins IsReady; afterMenus runs on the way down, once the menus and cursors
// are gone. Taken down in reverse.
class BenchmarkMenuServices {
public:
    explicit BenchmarkMenuServices(const WrittenDisc& disc, std::function<bool()> beforeMenus = {},
                                   std::function<void()> afterMenus = {})
        : afterMenus(std::move(afterMenus)) {
        DVDSetRoot(disc.Root().c_str());
        FileSystem* const files = FileSystem::Instance();
        files->SetShortcut("<CP>", "common", false);
        files->SetShortcut("<PP>", "wii", false);
        files->SetShortcut("<TP>", "Textures", false);
        GraphicsManager::Instance()->SetVSync(false);
        GraphicsManager::Instance()->Init();
        TextureManager::Instance()->Init();
        Render2d::Instance()->Init();
        TextDisplay::Instance()->Init();
        MenuHelper::Instance()->Init();
        SampleMenuCurves::Fill(MenuHelper::Instance());
        // The fonts as the game makes them.
        game = dynamic_cast<Main*>(MainProgram::Instance()->GetCallbacks());
        if (game != nullptr) {
            game->InitFonts();
        }
        ready = game != nullptr && TextManager::Instance()->Init(CommonSettings::LANGUAGE_ENGLISH);
        Cursors::Instance()->Init();
        if (beforeMenus) {
            ready = beforeMenus() && ready;
        }
        MenuManager::Instance()->Init();
        MenuManager::Instance()->enableSound = false;
    }
    ~BenchmarkMenuServices() {
        MenuManager::Instance()->UnloadAllMenus();
        MenuManager::Instance()->enableSound = true;
        MenuManager::Instance()->Exit();
        Cursors::Instance()->Exit();
        if (afterMenus) {
            afterMenus();
        }
        TextManager::Instance()->Exit();
        if (game != nullptr) {
            game->ExitFonts();
        }
        TextDisplay::Instance()->Exit();
        MenuHelper::Instance()->Exit();
        Render2d::Instance()->Exit();
        TextureManager::Instance()->Exit();
        GraphicsManager::Instance()->Exit();
        FileSystem::Instance()->RemoveShortcut("<TP>");
        FileSystem::Instance()->RemoveShortcut("<PP>");
        FileSystem::Instance()->RemoveShortcut("<CP>");
        DVDSetRoot(nullptr);
    }
    BenchmarkMenuServices(const BenchmarkMenuServices&) = delete;
    BenchmarkMenuServices& operator=(const BenchmarkMenuServices&) = delete;

    bool IsReady() const { return ready; }
    // The game's callbacks; null when the program has none.
    Main* Game() const { return game; }

private:
    std::function<void()> afterMenus;
    Main* game = nullptr;
    bool ready = false;
};
