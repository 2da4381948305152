#pragma once
#include "Library/Util/String.h"

class Camera;
class FogHorizon;
class Level;
class World;
class CameraController;
class Cast;
class Texture;

// What every game state that stands in a level does with it: starts the collision world and
// the world, loads the level by name with its props and the path shortcuts of its folders,
// shows a picture on the level's video walls, puts up its default camera and follows the
// active camera with the level's culling and streaming.
class StateLevel {
public:
    // The suffix of the level's video-wall materials.
    static constexpr const char* VIDEO_STREAM_SUFFIX = "video_stream";

    // The collision world and the world, with the world's frame-time and memory displays off.
    static void StartWorld();
    // "Levels\<name>\Level": "<LP>" and "<PLP>" set to its folders, the props cast
    // "<castName>Props" of the game-state group made from "<LP>\Settings\Props.txt", the
    // settings of all game-state casts loaded, the level loaded with frustum culling on.
    // Answers the props cast.
    static Cast* Load(const String& levelName, const String& castName);
    // Texture slot 0 of every material of the level's cast whose name ends in the suffix and
    // that has a texture. Nothing without a texture.
    static void ShowOnVideoWalls(Texture* texture);
    // Updates the active cameras and the camera manager and applies the active camera; the
    // level culls with its frustum and streams around its position; then the world's frame.
    // A state that draws the level in the level's fog says so: the level then also leaves out
    // what the fog hides wholly.
    static void FollowCamera(float deltaTime, bool drawnInLevelFog = false);
    // The level's fog horizon for the camera (none without one), kept only where the world's
    // sky is wholly fogged behind it.
    static FogHorizon HorizonBeforeSky(const World& world, const Level& level, const Camera* camera);
    // A camera of the two controllers (not owned), registered under the name and made the
    // active one at once. The caller deletes it after removing it from the camera manager.
    static Camera* AddActiveCamera(const char* name, CameraController* projection, CameraController* view);
    // Takes the camera out of the camera manager and deletes it; the pointer becomes null.
    static void RemoveCamera(Camera*& camera);

    static bool EndsWith(const char* text, const char* suffix);
};
