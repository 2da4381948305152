/*
 * Builds the events' cutscene settings and the title card they show. EventSettings writes two
 * camera elements through a TextSettingsWriter and then the text of two cutscene blocks: the
 * pre-race one (camera, title card, chime, white flash, end) and the post-race one (camera, the
 * player's mood, a fade to black, the team mates). The cutscenes name the cameras "PreRaceCamera"
 * and "PostRaceCamera", so these must stay the names given to AddCamera. Write makes one text for
 * the slope, one per bobsled track and one for curling, overwrites each event's file outside the
 * slope races with its text, and paints the card last.
 */
#include "Tools/SampleDisc/SampleCutscenes.h"

#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Math/Matrix3.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleBobsled.h"
#include "Tools/SampleDisc/SampleCourse.h"
#include "Tools/SampleDisc/SampleCurling.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleSlopeEvents.h"
#include "Tools/SampleDisc/SampleSoundEvents.h"
#include "Tools/SampleDisc/SamplePainter.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// A point on the snow, lifted.
Vector3 Above(float x, float z, float lift) {
    // The point's height is the ground's at x and z plus the lift.
    return Vector3(x, SampleLevelModel::Height(x, z) + lift, z);
}

void CutscenesLay(EditableSpline& path, const std::vector<Vector3>& points) {
    // Adds as many points as are given, then sets each one in order from index 0.
    path.AddPoints(static_cast<int>(points.size()));
    for (unsigned int i = 0; i < points.size(); ++i) {
        path.SetPoint(i, points[i]);
    }
}

using CutscenesAction = SampleCutscenes::Action;

std::string CutscenesKeys(float start, const std::string& rest) {
    return SampleCutscenes::Keys(start, rest);
}

std::string CutsceneBlock(const char* name, const std::vector<CutscenesAction>& actions) {
    return SampleCutscenes::Block(name, actions);
}

}  // namespace

void SampleCutscenes::AddCamera(TextSettingsWriter& writer, const char* name, const std::vector<Vector3>& eye,
                                const std::vector<Vector3>& target, float seconds, float fieldOfView) {
    CameraElement camera;
    camera.SetName(name);
    // The eye path must have a point: front() on an empty vector is undefined.
    camera.SetPosition(eye.front());
    CutscenesLay(camera.spline, eye);
    CutscenesLay(camera.lookAtSpline, target);
    camera.movementMode = CameraElement::MM_FORWARD;
    // The speed is the reciprocal of the glide's length: a 4 second glide gives 0.25, easing out
    // over its last 2 seconds.
    camera.splineSpeed = 1.0f / seconds;
    camera.easeOutTime = seconds / 2.0f;
    // A field of view of zero or less leaves the camera's own.
    if (fieldOfView > 0.0f) {
        // The projection is made with the camera, which writing the element would make anyway.
        camera.Create();
        camera.GetPerspectiveController()->fov = fieldOfView;
    }
    writer.AddObject(&camera, false);
}

std::string SampleCutscenes::Keys(float start, const std::string& rest) {
    char time[32];
    // "%f" prints six decimals, so 0.5 becomes "0.500000".
    std::snprintf(time, sizeof(time), "%f", static_cast<double>(start));
    return "\"StartTime\" " + std::string(time) + "\n" + rest;
}

std::string SampleCutscenes::Block(const char* name, const std::vector<CutscenesAction>& actions) {
    // A block is a comment line with the name, then the object's class and name, and a braced body
    // that counts the actions before listing them.
    std::string text = std::string("# ------------------------------------------------ ") + name +
                       "\nOBJECT START\nclass type: \"" + Cutscene::CLASS_NAME + "\"\n[" + Cutscene::CLASS_NAME + "] \"" +
                       name + "\"\n{\n    \"ActionCount\" " + std::to_string(actions.size()) + "\n";
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Actions are numbered from 1, so the first is "Type1" with its section named "Action1".
        const std::string number = std::to_string(i + 1);
        text += "    \"Type" + number + "\" " + std::to_string(actions[i].type) + "\n    [" + actions[i].section +
                "] \"Action" + number + "\"\n    {\n" + actions[i].keys + "    }\n";
    }
    return text + "}\n\n";
}

namespace {

std::string PreRaceCutscene() {
    // The timeline: the camera at 0, the card and the chime at 0.5 s, the card shown 2.5 s with
    // half-second fades, the white flash at 3.5 s, and the end at PRE_RACE_LENGTH.
    return CutsceneBlock(
        "PreRaceCutscene",
        {{Cutscene::TYPE_CAMERA, "CutsceneCameraAction", CutscenesKeys(0.0f, "\"Camera\" \"PreRaceCamera\"\n")},
         {Cutscene::TYPE_IMAGE, "CutsceneImageAction",
          CutscenesKeys(0.5f, std::string("\"ImagePath\" \"") + SampleCutscenes::TITLE_CARD_SETTING +
                         "\"\n\"Rect\" 312.0 360.0 400.0 100.0\n\"DisplayTime\" 2.5\n\"FadeInTime\" 0.5\n"
                         "\"FadeOutTime\" 0.5\n")},
         {Cutscene::TYPE_SOUND, "CutsceneSoundAction",
          CutscenesKeys(0.5f, std::string("\"SoundName\" \"") + SampleSoundEvents::CHIME + "\"\n")},
         // A white flash into the race.
         {Cutscene::TYPE_FADE, "CutsceneModelAction",
          CutscenesKeys(3.5f, "\"InAndOut\" 1\n\"FadeDuration\" 0.4\n\"FadeColor\" 1.0 1.0 1.0 1.0\n")},
         {Cutscene::TYPE_END, "CutsceneEndAction", CutscenesKeys(SampleCutscenes::PRE_RACE_LENGTH, "")}});
}

// The keys of a model action's base that stand its actor at a place on the ground, turned by
// the heading.
std::string StandKeys(const Vector3& at, float heading) {
    char text[256];
    std::snprintf(text, sizeof(text), "\"Position\" %f %f %f\n", static_cast<double>(at.x), static_cast<double>(at.y),
                  static_cast<double>(at.z));
    std::string turn = "\"RotationMatrix\"";
    // The rotation about the vertical axis follows the key as its entries in array order.
    const Matrix3 rotation = Matrix3::CreateRotationY(heading);
    for (const float entry : rotation.entry) {
        char number[32];
        std::snprintf(number, sizeof(number), " %f", static_cast<double>(entry));
        turn += number;
    }
    // Position and rotation are applied and snapping is off, so the actor stands at exactly the y
    // given.
    return "[CutsceneModelActionBase] \"CutsceneModelActionBase\"\n{\n\"ApplyPosition\" 1\n" + std::string(text) +
           "\"ApplyRotation\" 1\n" + turn + "\n\"SnapToGround\" 0\n}\n";
}

// The mood action's keys: the player, and where the cutscene stands it when it does. A finish
// shot frames its rider; where a race leaves the rider is anywhere across the run.
std::string MoodKeys(const SampleCutscenes::Shots& shots) {
    const std::string keys = "\"characterName\" \"CurrentPlayer\"\n";
    // Without placeRider the mood action carries only the player's name and leaves the rider where
    // it is.
    return shots.placeRider ? keys + StandKeys(shots.riderStand, shots.riderHeading) : keys;
}

std::string PostRaceCutscene(const SampleCutscenes::Shots& shots) {
    // The camera, the mood and the fade all start at 0; the fade goes to black over half a second.
    std::vector<CutscenesAction> actions{
        {Cutscene::TYPE_CAMERA, "CutsceneCameraAction", CutscenesKeys(0.0f, "\"Camera\" \"PostRaceCamera\"\n")},
        {Cutscene::TYPE_MOOD, "CutsceneMoodAction", CutscenesKeys(0.0f, MoodKeys(shots))},
        {Cutscene::TYPE_FADE, "CutsceneModelAction",
         CutscenesKeys(0.0f, "\"FadeTarget\" 1.0\n\"FadeDuration\" 0.5\n\"FadeColor\" 0.0 0.0 0.0 1.0\n")}};
    // The player's team mates, where a discipline has them, stand beside the player, as turned.
    for (std::size_t i = 0; i < shots.sweeperStands.size(); ++i) {
        // The team mates are named Sweeper1, Sweeper2 and so on, and all face the rider's heading.
        const std::string name = "Sweeper" + std::to_string(i + 1);
        actions.push_back({Cutscene::TYPE_CHARACTER, "CutsceneCharacterAction",
                           CutscenesKeys(0.0f, "\"characterName\" \"" + name + "\"\n\"AnimationName\" \"\"\n" +
                                                   StandKeys(shots.sweeperStands[i], shots.riderHeading))});
    }
    return CutsceneBlock("PostRaceCutscene", actions);
}

}  // namespace

SampleCutscenes::Shots SampleCutscenes::SlopeShots() {
    const Vector3 start = SampleLevel::StartPosition();
    const float finish = SampleCourse::COURSE_END_Z;
    // The first pair of points glides the eye from high behind the start, 28 ahead and 9 up, down
    // to 9 ahead and 3 up; the second pair holds on the start; the last two pairs lie around the
    // course's end.
    return Shots{{Above(14.0f, start.z + 28.0f, 9.0f), Above(4.0f, start.z + 9.0f, 3.0f)},
                 {start, start},
                 {Above(10.0f, finish + 6.0f, 4.0f), Above(-6.0f, finish + 8.0f, 4.0f)},
                 {Above(0.0f, finish - 10.0f, 1.0f), Above(0.0f, finish - 6.0f, 1.0f)}};
}

std::string SampleCutscenes::EventSettings(const Shots& shots) {
    TextSettingsWriter writer;
    AddCamera(writer, "PreRaceCamera", shots.preEye, shots.preTarget, PRE_RACE_LENGTH);
    AddCamera(writer, "PostRaceCamera", shots.postEye, shots.postTarget, POST_RACE_GLIDE, shots.postFieldOfView);
    return writer.GetText() + PreRaceCutscene() + PostRaceCutscene(shots);
}

bool SampleCutscenes::TitleCard(SampleTextures::Picture& picture, std::string& error) {
    // The game's name on a blue card with a white rim, the same in every language; shown
    // over the pre-race camera's glide.
    constexpr std::uint32_t WIDTH = 256;
    constexpr std::uint32_t HEIGHT = 64;
    constexpr std::uint32_t RIM = 4;
    picture = SamplePainter::Blank(WIDTH, HEIGHT);
    // The gradient spans every row, from the first colour to the brighter blue.
    SamplePainter::Gradient(picture, 0, HEIGHT, {0.12f, 0.24f, 0.55f}, {0.12f, 0.24f, 0.95f});
    for (std::uint32_t y = 0; y < HEIGHT; ++y) {
        for (std::uint32_t x = 0; x < WIDTH; ++x) {
            // The rim is the outer 4 texels on each edge; the texel's RGBA bytes start at (y × 256
            // + x) × 4.
            const bool rim = x < RIM || y < RIM || x >= WIDTH - RIM || y >= HEIGHT - RIM;
            std::uint8_t* const texel = &picture.rgba[(y * WIDTH + x) * 4];
            if (rim) {
                texel[0] = texel[1] = texel[2] = 255;
            }
            // Every texel, rim and inside, gets alpha 230, so the whole card is a little
            // see-through.
            texel[3] = 230;
        }
    }
    // A failure to draw the name returns false with the error set.
    return SamplePainter::Text(picture, "Winter Games", 30, WIDTH / 2.0f, 14, {1.0f, 1.0f, 1.0f}, error);
}

namespace {

std::filesystem::path EventFile(const std::filesystem::path& root, const DisciplineEvent& event) {
    // For example the file is root/common/Disciplines/<discipline>/<short name>.txt.
    return root / "common/Disciplines" / DisciplineEvent::StringFromDiscipline(event.disciplineType) /
           (std::string(EventLogic::GetShortName(event).c_str()) + ".txt");
}

}  // namespace

bool SampleCutscenes::AppendToEventFile(const std::filesystem::path& root, const DisciplineEvent& event,
                                        const std::string& text, std::string& error) {
    const std::filesystem::path file = EventFile(root, event);
    std::vector<std::uint8_t> bytes;
    // A file that does not exist yet starts empty; a read failure stops before anything is
    // written.
    if (std::filesystem::exists(file) && !HostFile::ReadAll(file, bytes, error)) {
        return false;
    }
    bytes.insert(bytes.end(), text.begin(), text.end());
    // The parent folders are made before the whole file is written back with the text at its end.
    return HostFile::MakeParent(file, error) && HostFile::WriteAll(file, bytes, error);
}

bool SampleCutscenes::AppendToEventFiles(const std::filesystem::path& root, int disciplineType,
                                         const std::string& text, std::string& error) {
    EventLogic events;
    events.Init();
    // Each event of the discipline gets the text; the first failure stops the loop, leaving the
    // files before it already changed.
    for (unsigned int i = 0; i < EventLogic::EVENT_COUNT; ++i) {
        const DisciplineEvent* const event = events.GetEventByIndex(i);
        if (event != nullptr && event->disciplineType == disciplineType &&
            !AppendToEventFile(root, *event, text, error)) {
            return false;
        }
    }
    return true;
}

bool SampleCutscenes::Write(const std::filesystem::path& root, std::string& error) {
    const std::string slope = EventSettings();
    // The bobsled runs in its own ice channels, far from the slope, each event on its track.
    std::vector<std::string> bobsled;
    // One text per track, indexed by the track's number.
    for (int track = 0; track < SampleBobsled::TRACKS; ++track) {
        bobsled.push_back(EventSettings(SampleBobsled::CutsceneShots(track)));
    }
    // And curling in its hall.
    const std::string curling = EventSettings(SampleCurling::CutsceneShots());
    EventLogic events;
    events.Init();
    for (unsigned int i = 0; i < EventLogic::EVENT_COUNT; ++i) {
        const DisciplineEvent* const event = events.GetEventByIndex(i);
        // A missing event, or one whose discipline has no string, is skipped.
        const char* const discipline = event != nullptr ? DisciplineEvent::StringFromDiscipline(event->disciplineType) : nullptr;
        // The slope races' events carry these cutscenes among their own settings.
        if (discipline == nullptr || SampleSlopeEvents::IsSlopeRace(event->competitionType)) {
            continue;
        }
        const std::filesystem::path file = EventFile(root, *event);
        // A bobsled event takes its track's text by its level, which must map to a track below
        // TRACKS; curling takes the hall's, and every other discipline the slope's.
        const std::string& settings = event->disciplineType == DISCIPLINE_BOBSLEDDING
                                          ? bobsled[static_cast<std::size_t>(SampleBobsled::TrackOfLevel(event->level.c_str()))]
                                      : event->disciplineType == DISCIPLINE_CURLING   ? curling
                                                                                      : slope;
        // The file is written whole, replacing whatever it held.
        if (!HostFile::MakeParent(file, error) ||
            !HostFile::WriteAll(file, std::vector<std::uint8_t>(settings.begin(), settings.end()), error)) {
            return false;
        }
    }
    SampleTextures::Picture card;
    // The card is painted and written only after every event file is written.
    return TitleCard(card, error) && SampleTextures::WriteTga(root, TITLE_CARD, card, 2, error);
}
