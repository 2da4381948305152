#include "Tools/SampleDisc/SampleSoundEvents.h"

#include "Library/Main/AudioRegistry.h"
#include "Library/Sound/AudioEventList.h"
#include "Library/Sound/SoundEngine.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleCurlingSounds.h"
#include "Tools/SampleDisc/SampleRaceSounds.h"
#include "Tools/SampleDisc/SampleSounds.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <cstdint>
#include <vector>

namespace {

struct EventSpec {
    const char* name;
    float volume;
    bool loop;
    float pitchVariation;
};

struct GroupSpec {
    const char* group;
    // The cast's settings file under "common/Settings".
    const char* settings;
    int soundGroup;
    std::vector<EventSpec> events;
};

const std::vector<EventSpec> MENU_EVENTS = {
    {"SFX_MENU_MOVE", 0.6f, false, 0.0f}, {"SFX_MENU_SELECT", 0.7f, false, 0.05f}, {"SFX_MENU_BACK", 0.6f, false, 0.0f}};

// The shared group holds the menus' events and the race's, so every state has them.
std::vector<EventSpec> SharedEvents() {
    std::vector<EventSpec> events = MENU_EVENTS;
    for (const char* label : SampleRaceSounds::SAMPLE_LABELS) {
        events.push_back({label, 0.8f, false, 0.0f});
    }
    return events;
}

std::vector<EventSpec> CurlingEvents() {
    static std::vector<SampleCurlingSounds::Sample> samples = SampleCurlingSounds::Samples();
    std::vector<EventSpec> events;
    for (const SampleCurlingSounds::Sample& sample : samples) {
        events.push_back({sample.label.c_str(), 0.8f, sample.loop, 0.0f});
    }
    return events;
}

const std::vector<GroupSpec>& Groups() {
    static const std::vector<GroupSpec> groups = {
        {"Shared", "shared.txt", SoundEngine::SG_SFX, SharedEvents()},
        {"VoEngState", "VoEngState.txt", SoundEngine::SG_VOICE_OVERS, {}},
        {"VoGerState", "VoGerState.txt", SoundEngine::SG_VOICE_OVERS, {}},
        {"VoFraState", "VoFraState.txt", SoundEngine::SG_VOICE_OVERS, {}},
        {"VoEspState", "VoEspState.txt", SoundEngine::SG_VOICE_OVERS, {}},
        {"VoItaState", "VoItaState.txt", SoundEngine::SG_VOICE_OVERS, {}},
        {"LogoState", "LogoStateSfx.txt", SoundEngine::SG_SFX, {}},
        {"MainMenuState", "MainMenuStateSfx.txt", SoundEngine::SG_SFX, MENU_EVENTS},
        {"SkiingState",
         "SkiingStateSfx.txt",
         SoundEngine::SG_SFX,
         {{"SFX_GATE", 0.7f, false, 0.1f},
          {"SFX_CRASH", 0.9f, false, 0.1f},
          {"SFX_WIND", 0.4f, true, 0.0f},
          {"SFX_CROWD_CHEER", 0.6f, true, 0.0f}}},
        {"CeremonialState",
         "CeremonialStateSfx.txt",
         SoundEngine::SG_SFX,
         {{"SFX_CROWD_CHEER", 0.6f, true, 0.0f}, {"SFX_CROWD_APPLAUSE", 0.8f, false, 0.05f}}},
        {"ShowcaseSnowState", "ShowcaseSnowStateSfx.txt", SoundEngine::SG_SFX, {{"SFX_WIND", 0.3f, true, 0.0f}}},
        {"ShowcaseIceState", "ShowcaseIceStateSfx.txt", SoundEngine::SG_SFX, {{"SFX_WIND", 0.3f, true, 0.0f}}},
        {SampleCurlingSounds::STATE_GROUP, "CurlingStateSfx.txt", SoundEngine::SG_SFX, CurlingEvents()},
    };
    return groups;
}

bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    return HostFile::MakeParent(file, error) &&
           HostFile::WriteAll(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error);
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
    AudioEventList list(group.soundGroup);
    list.SetName(AudioRegistry::EVENT_MEMBER);
    for (const EventSpec& event : group.events) {
        AudioEvent& added = *list.AddAudioEvent(event.name);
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
    return text + SampleRaceSounds::StreamListLines() + SampleCurlingSounds::StreamListLines();
}

}  // namespace

bool SampleSoundEvents::Write(const std::filesystem::path& root, std::string& error) {
    if (!WriteText(root / STREAM_LIST, StreamListText(), error)) {
        return false;
    }
    for (const GroupSpec& group : Groups()) {
        if (!WriteText(root / "common/Sound" / (std::string(group.group) + ".txt"), ListText(group), error) ||
            !WriteText(root / "common/Settings" / group.settings, SettingsText(group), error)) {
            return false;
        }
    }
    return true;
}
