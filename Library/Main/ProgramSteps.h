#pragma once
#include <functional>

// The program's start-up and shut-down as one ordered table. Every step brings one service up
// (or takes it down) and sits at a fixed place: the enumerations below list the places in the
// order they run, so the order of the whole program can be read here. The program object fills
// its own and the library's steps; the game fills the steps of its own services (they cannot be
// named from the library) through MainCallbacks::RegisterServices. A place nobody filled is
// passed over; the places marked "to come" belong to services that do not exist yet.
class ProgramSteps {
public:
    enum Step : int {
        // Start-up.
        START_CORE,                   // main flags cleared, the start state taken
        START_EVENTS,                 // the event table and the start event (game)
        START_SHORTCUTS,              // "<PP>", "<TP>", "<CP>"
        START_TEXTURES,
        START_LOADING_SCREEN,
        START_IMAGE_SPACE_TARGETS,    // (game)
        START_RENDER_2D,
        START_STRAP_REMINDER,         // blocking, before anything else loads (game)
        START_STORAGE,                // internal storage
        START_SAVE_GAMES,             // (game)
        START_CAMERAS,
        START_TEXT,                   // text, the debug font, the text database
        START_MESSAGES,
        START_RENDER_IMMEDIATE,
        START_RENDER_3D,
        START_SOUND_ENGINE,
        START_SAMPLES,
        START_MUSIC,
        START_SHARED_SOUNDS,
        START_VOICE_OVER_BANK,
        START_VOICE_OVER,             // (game)
        START_MENUS,
        START_MODELS,
        START_MISC_CAST,
        START_GLOBAL_CAST,
        START_FORCE_FEEDBACK,         // rumble
        START_EVENTS_IN_GLOBAL_CAST,  // (game)
        START_IMAGE_SPACE,            // (game)
        START_PARTICLE_PRESETS,       // (game)
        START_SPECTATORS,             // (game)
        START_MENU_HELPER,
        START_MENU_CAST,
        START_LOAD_SETTINGS,
        START_CHARACTERS,             // (game)
        START_FONTS,                  // the callbacks' fonts
        START_GAME_HOOKS,             // the callbacks' OnInit
        START_STRINGS,                // strings leave the start archive's storage
        START_FIRST_SWITCH,           // the callbacks hear of the first state
        START_LOADING_PICTURE,
        START_CURSORS,
        START_VIDEO,                  // (game)
        START_CLOSE_START_ARCHIVE,
        START_OPEN_SOUND_ARCHIVE,
        START_OPEN_CHARACTER_ARCHIVE,
        START_FIRST_STATE,
        // Shut-down.
        EXIT_VIDEO,                   // (game)
        EXIT_SPECTATORS,              // (game)
        EXIT_CHARACTERS,              // (game)
        EXIT_NEXT_STATE,
        EXIT_IMAGE_SPACE,             // (game)
        EXIT_PARTICLE_PRESETS,        // (game)
        EXIT_OVERLAYS,
        EXIT_STATE,
        EXIT_CHARACTER_ARCHIVE,
        EXIT_SOUND_ARCHIVE,
        EXIT_EVENTS,                  // (game)
        EXIT_CURSORS,
        EXIT_FORCE_FEEDBACK,
        EXIT_MENU_HELPER,
        EXIT_GAME_HOOKS,              // the callbacks' OnExit
        EXIT_RENDER_2D,
        EXIT_RENDER_3D,
        EXIT_RENDER_IMMEDIATE,
        EXIT_MESSAGES,
        EXIT_MENUS,
        EXIT_DEBUG_FONT,
        EXIT_TEXT,
        EXIT_IMAGE_SPACE_TARGETS,     // (game)
        EXIT_LOADING_SCREEN,
        EXIT_MODELS,
        EXIT_CAMERAS,
        EXIT_VOICE_OVER,              // (game)
        EXIT_SOUND_BANKS,
        EXIT_MUSIC,
        EXIT_SOUND_ENGINE,
        EXIT_SAMPLES,
        EXIT_STRING_DATABASE,
        EXIT_STORAGE,
        EXIT_SAVE_GAMES,              // (game)
        EXIT_FILE_SYSTEM,
        STEP_COUNT,
    };
    static constexpr Step START_FIRST = START_CORE;
    static constexpr Step START_LAST = START_FIRST_STATE;
    static constexpr Step EXIT_FIRST = EXIT_VIDEO;
    static constexpr Step EXIT_LAST = EXIT_FILE_SYSTEM;

    using Action = std::function<void()>;
    // Told after each step that ran, for watching the program come up one step at a time.
    using Observer = std::function<void(Step)>;

    // Puts the action at its place, replacing what was there.
    void Set(Step step, Action action);
    // Empties every place.
    void Clear();
    bool IsSet(Step step) const { return IsStep(step) && actions[step] != nullptr; }
    // The filled places from first to last, in order.
    void Run(Step first, Step last) const;
    void SetObserver(Observer watcher) { observer = std::move(watcher); }

private:
    static bool IsStep(Step step) { return step >= 0 && step < STEP_COUNT; }

    Action actions[STEP_COUNT];
    Observer observer;
};
