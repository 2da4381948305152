#pragma once
#include "Library/Math/Vector3.h"
#include "Tools/Colbin/ColbinWriter.h"
#include "Tools/Gimg/GimgWriter.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"
#include "Tools/SampleDisc/SampleCutscenes.h"
#include "Tools/SampleDisc/SampleRiderAnimations.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The bobsled's sample content: the ice channels of the two events' tracks (each a round gutter
// swept along its track's centre line, which the sled's rays meet at the channel's radius), the
// rider's animation library and the discipline's settings with the remote's and the board's
// values. Each event's level, file, cutscene cameras and HUD map are those of its own track.
class SampleBobsled {
public:
    static constexpr const char* LIBRARY = "common/Characters/Libraries/Bobsledding.xml";
    static constexpr const char* SETTINGS = "common/Settings/Bobsledding.txt";
    // The tracks, and the level of each: the two bobsled events race one each.
    static constexpr int TRACKS = 2;
    static constexpr const char* LEVELS[TRACKS] = {"Bobsled1", "Bobsled2"};
    // The channel's radius about the centre line.
    static constexpr float CHANNEL_RADIUS = 2.0f;
    // The push animation's sync point, seconds into it: the seated riders' start.
    static constexpr float PUSH_TIME = SampleRiderAnimations::START_SYNC_TIME;

    // Where the walls end, either side of the bottom: beyond a quarter turn, so that a ray
    // from the centre line turned as far as the sled can turn meets the ice.
    static constexpr float WALL_ANGLE = 1.75f;
    // How far the channel reaches straight on behind the start (the pre-race camera glides
    // over it) and past the end (the sled runs out there while the screen fades), in metres.
    static constexpr float LEAD_IN = 20.0f;
    static constexpr float RUN_OUT = 120.0f;

    // The track (from 0) a level of that name lies on; the first for any other name.
    static int TrackOfLevel(const std::string& level);
    // A track's centre line, downhill: straights, sweeping and hairpin curves both ways and
    // S-bends, about three kilometres of them (a run of about a minute at the settings' speeds).
    // Both start at the same place heading along -z; a track number out of range is the first.
    static std::vector<Vector3> CentreLine(int track = 0);
    // The cutscene cameras: before the race from above and behind the sled at the start, after
    // it from ahead of the sled resting past the finish, looking back at the crew's faces; both
    // over the channel, where its walls show the side they are drawn on.
    static SampleCutscenes::Shots CutsceneShots(int track = 0);
    // Where the sled comes to rest after the finish, on the channel's bottom.
    static Vector3 FinishRest(int track = 0);
    // The fastest line: low in the straights, out on the wall in the curves.
    static std::vector<Vector3> IdealLine(int track = 0);
    // The gutter of the radius around the centre line through the nodes, reaching wallAngle
    // radians up either side from its bottom (a quarter turn is a vertical wall), as one model.
    static ColbinWriter Channel(const std::vector<Vector3>& centreLine, float radius, float wallAngle);
    // The same gutter as the level's drawn model: one mesh of ice, lit from above.
    static GimgWriter::Model ChannelModel(const std::vector<Vector3>& centreLine, float radius, float wallAngle);
    // The rider's library: the push, the driving group (fast, middle and slow parts) and the
    // two hard-riding overlays, over the sample character's animations.
    static bool Library(std::string& document, std::string& error);
    // The bobsledders' character set: the sample body with the sled and its legs as gear.
    static SampleCharacterSet::Set CharacterSet();
    // The sled's paint in one of the gear colours (1 to SampleCharacterSet::COLOURS), at the gear texture's name
    // of each gender.
    static constexpr const char* LIVERY_FILE = "common/Characters/Textures/%c_BobSledd_%d.tga";
    static constexpr std::uint32_t LIVERY_SIDE = 32;
    static SampleTextures::Picture Livery(int colour);
    // Both settings objects of the discipline's cast and its motion blur.
    static std::string Settings();
    static std::string MotionBlur();
    // The event's "RaceTrack" and "IdealLine" along the track.
    static std::string EventSettings(int track = 0);
    // The HUD map picture of the event of that number, below the disc's root.
    static std::string MapFile(int event);
    // The level's settings: its collision file and its start at the top of its track.
    static std::string LevelSettings(const std::string& level);
    // The same for a level of a channel of that radius along that centre line.
    static std::string LevelSettings(const std::string& level, const std::vector<Vector3>& centreLine, float radius);
    // Levels of their own for a channel of that radius along that centre line: each one's
    // settings, collision file and drawn model, the channel built once for them all.
    static bool WriteLevels(const std::filesystem::path& root, const std::vector<std::string>& levels,
                            const std::vector<Vector3>& centreLine, float radius, std::string& error);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
