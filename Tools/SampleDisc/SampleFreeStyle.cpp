#include "Tools/SampleDisc/SampleFreeStyle.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/FreeStyleSettings.h"
#include "Game/Disciplines/Skiing/SkiingRamp.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Main/PassThroughMenuLogic.h"
#include "Library/Math/Quaternion.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleCutscenes.h"
#include "Tools/SampleDisc/SampleFreeStyleTexts.h"
#include "Tools/SampleDisc/SampleHudPictures.h"
#include "Tools/SampleDisc/SampleLevel.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/SampleDisc/SampleRamp.h"
#include "Tools/Settings/TextSettingsWriter.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

// The low sun from behind the in-run and a cool fill light from the landing.
void AddLights(TextSettingsWriter& writer) {
    Light sun;
    sun.SetName("Light");
    sun.Enable(true);
    Vector3 direction(0.3f, -0.7f, 0.6f);
    direction.Normalize();
    sun.direction = direction;
    sun.SetAmbient(Color(0.45f, 0.48f, 0.55f, 1.0f));
    sun.SetDiffuse(Color(0.9f, 0.88f, 0.8f, 1.0f));
    writer.AddObject(&sun, false);
    Light fill;
    fill.SetName("Light2");
    fill.Enable(true);
    Vector3 back(-0.4f, -0.5f, -0.7f);
    back.Normalize();
    fill.direction = back;
    fill.SetAmbient(Color(0.0f, 0.0f, 0.0f, 1.0f));
    fill.SetDiffuse(Color(0.35f, 0.4f, 0.5f, 1.0f));
    writer.AddObject(&fill, false);
}

// The kicker stands on the in-run with its lip where the riders' jump clips take off.
void AddKicker(TextSettingsWriter& writer) {
    SkiingRamp kicker;
    kicker.SetName("FreeStyleKicker");
    kicker.modelName = SampleRamp::MODEL_SETTING;
    kicker.collName = SampleRamp::MODEL_SETTING;
    const float z = SampleFreeStyle::KICKER_LIP_Z - SampleRamp::LENGTH / 2.0f;
    kicker.SetRotation(Quaternion(Vector3(1.0f, 0.0f, 0.0f), std::atan(0.3f)));
    kicker.SetPosition(Vector3(0.0f, SampleLevelModel::Height(0.0f, z), z));
    writer.AddObject(&kicker, true);
}

// The level of each freestyle event is the sample level under the event's own name, without
// the slope race's course: its ramp, crates and pickups would stand in the in-run and the
// landing, and its race line would run down the hill beside the rider.
bool WriteLevel(const std::filesystem::path& root, const std::string& level, std::string& error) {
    static const std::string settings =
        SampleLevel::Settings(SampleLevel::Parts(SampleLevelModel::Shape{}), SampleLevel::Course::NONE);
    return HostFile::WriteText(root / "common/Levels" / level / "Level/Settings/level.txt", settings, error);
}

}  // namespace

bool SampleFreeStyle::IsFreeStyle(CompetitionType competition) {
    return std::strcmp(DisciplineEvent::GameStateOfCompetition(competition), "FreeStyleState") == 0;
}

std::string SampleFreeStyle::CastFile(CompetitionType competition) {
    return competition == SNOWBOARDING_FREESTYLE ? "common/Settings/FreeStyleSnowboarding.txt"
                                                 : "common/Settings/FreeStyleSkiing.txt";
}

std::string SampleFreeStyle::SettingsText() {
    FreeStyleSettings settings;
    settings.SetName("Settings");
    for (FreeStyleSettings::PoseInfo& pose : settings.poses) {
        pose.pointsPerUnit = POSE_POINTS_PER_TICK;
    }
    for (FreeStyleSettings::TrickInfo& trick : settings.tricks) {
        trick.trickPoints = TRICK_POINTS;
    }
    TextSettingsWriter writer;
    writer.AddObject(&settings, false);
    return writer.GetText();
}

namespace {

// A point on the snow, lifted.
Vector3 FreeStyleAbove(float x, float z, float lift) {
    return Vector3(x, SampleLevelModel::Height(x, z) + lift, z);
}

}  // namespace

SampleCutscenes::Shots SampleFreeStyle::CutsceneShots() {
    SampleCutscenes::Shots shots = SampleCutscenes::SlopeShots();
    // The glide opens high beside the landing, far enough off that the kicker reads as a jump
    // on its hill among the crowds (from 12 m off it filled the picture like a crate), passes
    // the kicker 8 m out, comes in down the in-run and ends behind the rider.
    shots.preEye = {FreeStyleAbove(13.0f, KICKER_LIP_Z + 20.0f, 7.0f), FreeStyleAbove(10.0f, KICKER_LIP_Z - 6.0f, 6.0f),
                    FreeStyleAbove(4.5f, IN_RUN_START_Z + 12.0f, 4.5f), FreeStyleAbove(3.0f, IN_RUN_START_Z - 7.0f, 3.5f)};
    shots.preTarget = {FreeStyleAbove(0.0f, KICKER_LIP_Z, 1.0f), FreeStyleAbove(0.0f, KICKER_FOOT_Z, 0.0f)};
    // After the jumps the rider stays where its last jump ended (RESTS), anywhere from just past
    // the lip to the foot of the landing: the post-race cutscene cannot move a freestyle rider.
    // The camera stands low beside the landing's foot, inside the crowds, and looks back up the
    // landing at its upper half, through a narrower lens: every resting place lies in the
    // picture's lower half, below the final score's lines, a standing rider turned half to the
    // camera and a fallen one seen half from the side. Gliding along the landing, as it did, it
    // framed one resting place at a time and lost the others.
    shots.postEye = {FreeStyleAbove(12.0f, LONG_LANDING_Z + 16.0f, 2.5f),
                     FreeStyleAbove(11.0f, LONG_LANDING_Z + 16.5f, 2.5f)};
    const Vector3 upperLanding = FreeStyleAbove(-1.0f, SHORT_LANDING_Z + 9.0f, 3.0f);
    shots.postTarget = {upperLanding, upperLanding};
    shots.postFieldOfView = POST_RACE_FIELD_OF_VIEW;
    return shots;
}

std::string SampleFreeStyle::EventSettings() {
    TextSettingsWriter writer;
    AddLights(writer);
    AddKicker(writer);
    return SampleCutscenes::EventSettings(CutsceneShots()) + writer.GetText();
}

// The line waits low on the screen, anchored as the race HUD is, just above the player panel
// so that it never covers the portrait; the round lines the state draws stay clear.
std::string SampleFreeStyle::AButtonMenu() {
    constexpr float BAND_HEIGHT = 60.0f;
    const float bandTop = -SampleHudPictures::PANEL_HEIGHT - 8.0f - 8.0f - BAND_HEIGHT;
    const auto bottomCentre = [](float top, float height) {
        char size[64];
        std::snprintf(size, sizeof(size), "-512,%g,1024,%g", static_cast<double>(top), static_cast<double>(height));
        return std::vector<SampleMenuXml::Attribute>{{"Anchor", std::to_string(Align2d::ANCHOR_BOTTOM_CENTER)},
                                                     {"Size", size}};
    };
    XmlDocumentWriter xml;
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", A_BUTTON_MENU);
    xml.Attribute("MenuLogics", PassThroughMenuLogic::CLASS_NAME);
    std::vector<SampleMenuXml::Attribute> band = bottomCentre(bandTop, BAND_HEIGHT);
    band.insert(band.end(), {{"ColorTopLeft", "0,0,30,110"}, {"ColorTopRight", "0,0,30,110"},
                             {"ColorBottomLeft", "0,0,30,160"}, {"ColorBottomRight", "0,0,30,160"}});
    SampleMenuXml::Element(xml, "MenuOverlay", "Band", band);
    std::vector<SampleMenuXml::Attribute> line = bottomCentre(bandTop + 5.0f, BAND_HEIGHT - 10.0f);
    line.insert(line.end(), {{"Text", "%" + std::to_string(SampleFreeStyleTexts::NEXT_ROUND_LINE) + "%"},
                             {"Font", "normal"}, {"FontScale", "0.75,0.75"}, {"TextColor", SampleMenuXml::TITLE_COLOUR},
                             {"TextHAlign", "2"}, {"ShadowType", "1"}, {"ShadowDist", "1.5"},
                             {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}});
    SampleMenuXml::Element(xml, "MenuText", "NextText", line);
    return SampleMenuXml::Finish(xml);
}

bool SampleFreeStyle::Write(const std::filesystem::path& root, std::string& error) {
    EventLogic events;
    events.Init();
    std::set<std::string> levels;
    const std::string eventSettings = EventSettings();
    for (unsigned int i = 0; i < EventLogic::EVENT_COUNT; ++i) {
        const DisciplineEvent* const event = events.GetEventByIndex(i);
        if (event == nullptr || !IsFreeStyle(event->competitionType)) {
            continue;
        }
        const std::filesystem::path file = std::filesystem::path("common/Disciplines") /
                                           DisciplineEvent::StringFromDiscipline(event->disciplineType) /
                                           (std::string(EventLogic::GetShortName(*event).c_str()) + ".txt");
        if (!HostFile::WriteText(root / file, eventSettings, error) ||
            !HostFile::WriteText(root / CastFile(event->competitionType), SettingsText(), error)) {
            return false;
        }
        levels.insert(event->level.c_str());
    }
    for (const std::string& level : levels) {
        if (!WriteLevel(root, level, error)) {
            return false;
        }
    }
    return SampleMenuXml::WriteScreen(root, A_BUTTON_MENU, AButtonMenu(), error);
}
