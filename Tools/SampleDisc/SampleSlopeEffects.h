#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>

class CarvingFx;
class CrashStarFx;
class FastParticleSystem;
class SkiingCharacterController;
class SpeedLine;
class TextSettingsWriter;
class TrailFx;

// What a slope rider leaves behind and throws up on the sample disc, per discipline: the
// tracks in the snow, the carving cut under the edge it leans on, the snow spray behind it and
// to its sides while it slides, the crash and landing bursts, the stars over a crashed rider's
// head and the speed lines in front of the camera. Without them the race's effects have no
// particles, no size and no texture, and nothing of them is ever seen.
class SampleSlopeEffects {
public:
    // How the rider touches the snow: skis, board, sled runners or the tube.
    enum Contact { SKIS, BOARD, SLED, TUBE };

    // The race's cast members.
    static constexpr const char* TRAIL_MEMBER = "TrailFx";
    static constexpr const char* CARVING_MEMBER = "CarvingFx";
    static constexpr const char* SPEED_LINE_MEMBER = "SpeedLine";
    // The rider controller's systems (their keys in its settings).
    static constexpr const char* SPRAY_SYSTEM = "ParticleSystem";
    static constexpr const char* BURST_SYSTEMS[] = {"HitParticleSystem1", "HitParticleSystem2", "HitParticleSystem3",
                                                    "HitParticleSystem4", "LandParticleSystem"};
    static constexpr const char* TRAIL_SYSTEMS[] = {"LeftParticleSystem0", "LeftParticleSystem1",
                                                    "RightParticleSystem0", "RightParticleSystem1"};
    static constexpr const char* CRASH_STARS = "CrashStarFx";

    // The pictures, at the places the effects load them from.
    static constexpr const char* PUFF_TGA = "common/Misc/Textures/snowPuff.tga";
    static constexpr const char* CHUNK_TGA = "common/Misc/Textures/snowChunk.tga";
    static constexpr const char* CARVING_TGA = "common/Misc/Textures/carving.tga";
    static constexpr const char* PUFF_SETTING = "<CP>/Misc/Textures/snowPuff.tga";
    static constexpr const char* CHUNK_SETTING = "<CP>/Misc/Textures/snowChunk.tga";
    static constexpr const char* CARVING_SETTING = "<CP>/Misc/Textures/carving.tga";
    static constexpr const char* STAR_SETTING = "<CP>/Misc/Textures/crashStar.tga";
    static constexpr const char* SPEED_LINES_SETTING = "<CP>/Models/SpeedLines.gr2";
    static constexpr const char* BOOST_LINES_SETTING = "<CP>/Models/SpeedLinesBoost.gr2";

    // The contact of a race's cast ("Skiing", "Snowboarding", "Sledding", "Tuberacing").
    static Contact ContactOfCast(const std::string& cast);

    // A soft round puff of snow, white with a faint blue shade.
    static SampleTextures::Picture Puff();
    // A small bright lump of snow with a hard edge.
    static SampleTextures::Picture Chunk();
    // Four columns of scratched cuts: opaque where the edge cut, fading to the far end.
    static SampleTextures::Picture Carving();

    static void FillTrail(TrailFx& trail, Contact contact);
    static void FillCarving(CarvingFx& carving, Contact contact);
    static void FillSpeedLines(SpeedLine& lines);
    // The controller's spray, bursts and crash stars.
    static void FillRider(SkiingCharacterController& controller, Contact contact);
    // The trail, carving and speed lines as the cast's members.
    static void AddTo(TextSettingsWriter& writer, Contact contact);
    // The pictures and colours the systems and stars read but do not keep, set in the written
    // text of the controller and the trail. False when one of their sections is missing.
    static bool Dress(std::string& text);

    static bool Write(const std::filesystem::path& root, std::string& error);
};
