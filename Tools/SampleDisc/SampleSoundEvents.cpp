/*
 * Writes the sample disc's sound-event files: first the stream list, then for each group a list
 * file under common/Sound and a settings file under common/Settings. The groups come from a table
 * built once, extended with the slope, freestyle and biathlon groups and with one voice-over group
 * per voice bank. Writing stops at the first failed file.
 */
#include "Tools/SampleDisc/SampleSoundEvents.h"

#include "Library/Main/AudioRegistry.h"
#include "Library/Sound/AudioEventList.h"
#include "Library/Sound/SoundEngine.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleBiathlonSounds.h"
#include "Tools/SampleDisc/SampleBobsledRace.h"
#include "Tools/SampleDisc/SampleCeremonySounds.h"
#include "Tools/SampleDisc/SampleCurlingSounds.h"
#include "Tools/SampleDisc/SampleFreeStyleSounds.h"
#include "Tools/SampleDisc/SampleRaceSounds.h"
#include "Tools/SampleDisc/SampleSlopeSounds.h"
#include "Tools/SampleDisc/SampleSounds.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// One sound event. name is both the event's name and the archive label it plays; volume, loop and
// pitchVariation go into its AudioEvent as they stand.
struct EventSpec {
    std::string name;
    float volume;
    bool loop;
    float pitchVariation;
};

// group names the list file common/Sound/<group>.txt, and soundGroup is the sound group handed to
// the group's AudioEventList.
struct GroupSpec {
    const char* group;
    // The cast's settings file under "common/Settings".
    std::string settings;
    int soundGroup;
    std::vector<EventSpec> events;
};

// The three menu sounds, used by both the Shared group and MainMenuState.
const std::vector<EventSpec> MENU_EVENTS = {
    {"SFX_MENU_MOVE", 0.6f, false, 0.0f}, {"SFX_MENU_SELECT", 0.7f, false, 0.05f}, {"SFX_MENU_BACK", 0.6f, false, 0.0f}};

// The shared group holds the menus' events and the race's, so every state has them.
std::vector<EventSpec> SharedEvents() {
    // Starts from the menu events and appends the race samples and bobsled sounds at volume 0.8
    // with no pitch variation; only the bobsled sounds carry their own looping flag.
    std::vector<EventSpec> events = MENU_EVENTS;
    for (const char* label : SampleRaceSounds::SAMPLE_LABELS) {
        events.push_back({label, 0.8f, false, 0.0f});
    }
    for (const SampleBobsledRace::Sound& sound : SampleBobsledRace::SOUNDS) {
        events.push_back({sound.label, 0.8f, sound.loop, 0.0f});
    }
    return events;
}

std::vector<EventSpec> CurlingEvents() {
    // Built on the first call and kept, so later calls reuse the same samples.
    static std::vector<SampleCurlingSounds::Sample> samples = SampleCurlingSounds::Samples();
    std::vector<EventSpec> events;
    for (const SampleCurlingSounds::Sample& sample : samples) {
        events.push_back({sample.label.c_str(), 0.8f, sample.loop, 0.0f});
    }
    return events;
}

const std::vector<GroupSpec>& SoundEventsGroups() {
    // Built once, on the first call. AllGroups copies this vector before appending to it, so the
    // cached table itself never grows.
    static const std::vector<GroupSpec> groups = {
        {"Shared", "shared.txt", SoundEngine::SG_SFX, SharedEvents()},
        {"LogoState", "LogoStateSfx.txt", SoundEngine::SG_SFX, {}},
        {"MainMenuState", "MainMenuStateSfx.txt", SoundEngine::SG_SFX, MENU_EVENTS},
        {"CeremonialState",
         "CeremonialStateSfx.txt",
         SoundEngine::SG_SFX,
         {{"SFX_CROWD_CHEER", 0.6f, true, 0.0f},
          {"SFX_CROWD_APPLAUSE", 0.8f, false, 0.05f},
          {SampleCeremonySounds::FIREWORKS, 0.7f, true, 0.0f}}},
        {"ShowcaseSnowState", "ShowcaseSnowStateSfx.txt", SoundEngine::SG_SFX, {{"SFX_WIND", 0.3f, true, 0.0f}}},
        {"ShowcaseIceState", "ShowcaseIceStateSfx.txt", SoundEngine::SG_SFX, {{"SFX_WIND", 0.3f, true, 0.0f}}},
        {SampleCurlingSounds::STATE_GROUP, "CurlingStateSfx.txt", SoundEngine::SG_SFX, CurlingEvents()},
    };
    return groups;
}

// The slope races' groups and the voice banks with the riders' calls of their language.
std::vector<GroupSpec> AllGroups() {
    std::vector<GroupSpec> groups = SoundEventsGroups();
    std::vector<SampleSlopeSounds::Group> slopes = SampleSlopeSounds::Groups();
    std::ranges::copy(SampleFreeStyleSounds::Groups(), std::back_inserter(slopes));
    std::ranges::copy(SampleBiathlonSounds::Groups(), std::back_inserter(slopes));
    for (const SampleSlopeSounds::Group& slope : slopes) {
        // The reference is filled at once, before the next emplace_back can move the vector's
        // elements.
        GroupSpec& group = groups.emplace_back(GroupSpec{slope.name, slope.settings, SoundEngine::SG_SFX, {}});
        for (const SampleSlopeSounds::Sound& sound : slope.sounds) {
            group.events.push_back({sound.label, sound.volume, sound.loop, 0.0f});
        }
    }
    // Each voice bank becomes a group in SG_VOICE_OVERS, with a settings file named after the
    // group and its language's labels at full volume.
    for (const SampleSlopeSounds::VoiceBank& bank : SampleSlopeSounds::VOICE_BANKS) {
        GroupSpec& group = groups.emplace_back(
            GroupSpec{bank.group, std::string(bank.group) + ".txt", SoundEngine::SG_VOICE_OVERS, {}});
        for (const std::string& label : SampleSlopeSounds::VoiceLabels(bank.language)) {
            group.events.push_back({label, 1.0f, false, 0.0f});
        }
    }
    return groups;
}

// One line per event, its name quoted twice: the event and the archive label it plays.
std::string ListText(const GroupSpec& group) {
    std::string text = "# Sound events of the group " + std::string(group.group) + ": \"event\" \"sound label\"\n";
    for (const EventSpec& event : group.events) {
        text += std::string("\"") + event.name + "\" \"" + event.name + "\"\n";
    }
    return text;
}

// The cast "<group>SFX" fills its member from this file.
std::string SettingsText(const GroupSpec& group) {
    // The list takes the group's sound group and the registry's event member name, then gets one
    // AudioEvent per spec before the writer turns it into text.
    AudioEventList list(group.soundGroup);
    list.SetName(AudioRegistry::EVENT_MEMBER);
    for (const EventSpec& event : group.events) {
        AudioEvent& added = *list.AddAudioEvent(event.name.c_str());
        added.volume = event.volume;
        added.isLooping = event.loop;
        added.pitchVariation = event.pitchVariation;
    }
    TextSettingsWriter writer;
    writer.AddObject(&list, false);
    return writer.GetText();
}

std::string StreamListText() {
    std::string text = "# Streams that may be played: \"name\" \"file\"\n";
    for (const char* stream : SampleSounds::STREAM_LABELS) {
        text += std::string("\"") + stream + "\" \"" + stream + "\"\n";
    }
    return text + SampleRaceSounds::StreamListLines() + SampleSlopeSounds::StreamListLines() +
           SampleBobsledRace::StreamListLines() + SampleCurlingSounds::StreamListLines() +
           SampleCeremonySounds::StreamListLines() +
           SampleBiathlonSounds::StreamListLines() +
           SampleFreeStyleSounds::StreamListLines();
}

}  // namespace

bool SampleSoundEvents::Write(const std::filesystem::path& root, std::string& error) {
    // A failure here returns before any group file is written.
    if (!HostFile::WriteText(root / STREAM_LIST, StreamListText(), error)) {
        return false;
    }
    for (const GroupSpec& group : AllGroups()) {
        // For each group the list file is written before the settings file. || stops at the first
        // failure, so a group can be left with its list file but no settings file, and files
        // already written stay on disk.
        if (!HostFile::WriteText(root / "common/Sound" / (std::string(group.group) + ".txt"), ListText(group), error) ||
            !HostFile::WriteText(root / "common/Settings" / group.settings, SettingsText(group), error)) {
            return false;
        }
    }
    return true;
}
