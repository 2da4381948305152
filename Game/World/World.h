#pragma once
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

class FogHorizon;
class Level;
class SkyDome;
class Vector3;

// The game world: the level being played and the sky around it. The game states reach the
// level through it: they start it, load a level by name, drive the level's frame (update, the
// opaque pass with the sky before the level and the crowd shadows after it, the transparent
// pass) and shut it down again.
class World : public Singleton<World> {
public:
    // The path of a level's settings; "<LP>" is the folder of the level being loaded.
    static constexpr const char* LEVEL_SETTINGS_PATH = "<LP>\\Settings\\level.txt";
    static constexpr const char* LEVEL_CAST_NAME = "Level";
    // The member of the level's cast that the level's settings configure the sky through.
    static constexpr const char* SKY_DOME_MEMBER_NAME = "Sky dome";

    ~World() override;

    // Starts the streaming-model manager and makes the sky, which lives until Exit across level
    // loads.
    void Init();
    // Destroys the level's cast, the level and the sky, and shuts the streaming-model manager
    // down when Init started it. A second call finds nothing to do.
    void Exit();
    // Discards the active level and reads the named one from its settings into a fresh cast
    // "Level", telling the loading screen how far it is.
    void LoadLevel(const String& name);
    // Removes the level from its cast, destroys the cast with the objects the file created and
    // deletes the level.
    void DestroyActiveLevel();

    // The sky, then the level.
    void Update(float deltaTime);
    // The opaque pass: the sky, the level queued and drawn, then the crowd shadows over it.
    void Render();
    // Its two halves, for a caller that sets render states for the level but not the sky:
    // the sky behind everything, then the level's opaque part with the crowd shadows over it
    // (answering the batches the level queued, its transparent ones still waiting).
    void RenderBackground();
    unsigned RenderLevel();
    // The transparent part of what the level queued.
    void RenderTransparent();
    void SetCameraPosition(const Vector3& position);
    // What the active level's fog hides this frame; nothing while no level is loaded.
    FogHorizon ActiveFogHorizon() const;

    // The level being played; null while none is loaded (the container then updates nothing).
    Level* activeLevel = nullptr;
    // Owned; lives from Init to Exit.
    SkyDome* skyDome = nullptr;
    String currentLevelName;
    // Debug display: feed the frame time to the frame-time history.
    bool fpsHistoryEnabled = false;
    // Debug display switches kept for the states that set them; nothing in the world reads them.
    bool memUsageEnabled = false;
    bool systemMemUsageEnabled = false;

    // Whether a sector name marks one level of detail of a group: at least 6 characters ending
    // in a digit, the digit preceded by 'L' or by "_LOD" (letters in any case).
    static bool IsLodName(const char* name);
    // The id that the levels of detail of one group share: the name without its digit and
    // without the names of its parents (everything up to the last '|'). Empty for a name that
    // is no level-of-detail name.
    static String GetLodId(const char* name, bool& isLodName);

private:
    friend class Singleton<World>;
    World() = default;

    // Tells the sky the height range of the active level.
    void UpdateSkyHeightRange();

    // Init ran and its Exit has not.
    bool initialised = false;
};
