/*
 * Voice lines are addressed by stream names built from a language code, an optional competition
 * code, a situation and a two-digit number. Numbered lines are chosen by drawing a number and
 * searching for a stream the music player holds, then queued with a random delay; Update counts
 * that delay down and plays the line on the voice channel through PlayDirect. Only one line waits
 * at a time: Queue replaces it and Stop drops it, while PlayDirect first stops whatever is
 * playing. Non-verbal sounds bypass the channel and go through the sound engine.
 */
#include "Game/VoiceOver/VoiceOver.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Library/CommonSettings.h"
#include "Library/Debug/Debug.h"
#include "Library/Math/Random.h"
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundEngine.h"

#include <algorithm>

namespace {

// The channel is looked up afresh on each call.
MusicPlayer::Channel* VoiceChannel() { return MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_VOICE); }

// A non-verbal variant is not repeated within this time of the same event's last play.
constexpr float NON_VERBAL_INTERVAL = 0.2f;

}  // namespace

void VoiceOver::Init() {}

void VoiceOver::Exit() {
    // Unlike Stop, this keeps the queued line.
    if (VoiceChannel()->IsPlaying()) {
        VoiceChannel()->Stop();
    }
}

const char* VoiceOver::GetLanguageId() {
    switch (CommonSettings::Instance()->language) {
        case CommonSettings::LANGUAGE_GERMAN:
            return "GER";
        case CommonSettings::LANGUAGE_FRENCH:
            return "FRA";
        case CommonSettings::LANGUAGE_SPANISH:
            return "ESP";
        case CommonSettings::LANGUAGE_ITALIAN:
            return "ITA";
        default:
            // Any other language uses the ENG streams.
            return "ENG";
    }
}

const char* VoiceOver::GetCompetitionShortName(CompetitionType competition) {
    static constexpr const char* SHORT_NAMES[] = {"SK_SL", "SK_SU", "SK_FR", "SK_DO", "SN_SL", "SN_SU", "SN_FR",
                                                  "SN_DO", "SL_OB", "SL_TU", "BO",    "CU",    "BI"};
    const int index = static_cast<int>(competition);
    // A competition outside the table gives an empty code instead of a read past its end.
    return index >= 0 && index < static_cast<int>(std::size(SHORT_NAMES)) ? SHORT_NAMES[index] : "";
}

String VoiceOver::CalcStreamName(CompetitionType competition, const char* situation, int randomNumber) {
    // The number is zero-padded to two digits, so 3 becomes 03.
    return String::Create("STRM_VO_%s_%s_%s_%02d", GetLanguageId(), GetCompetitionShortName(competition),
                          situation, randomNumber);
}

String VoiceOver::CalcStreamNameNoDiscipline(const char* situation, int randomNumber) {
    return String::Create("STRM_VO_%s_%s_%02d", GetLanguageId(), situation, randomNumber);
}

void VoiceOver::Update(float dt) {
    // Nothing happens while the timer is not positive or no line is waiting.
    if (!(voiceOverTimer > 0.0f) || nextVoiceOver.IsEmpty()) {
        return;
    }
    voiceOverTimer -= dt;
    if (voiceOverTimer <= 0.0f) {
        // The name is copied before Free because PlayDirect reads it through c_str.
        const String line = nextVoiceOver;
        nextVoiceOver.Free();
        PlayDirect(line.c_str());
    }
}

void VoiceOver::Queue(const char* id, float delay) {
    nextVoiceOver = id;
    voiceOverTimer = delay;
}

void VoiceOver::PlayDirect(const char* id) {
    MusicPlayer::Channel* const channel = VoiceChannel();
    // Stopping first keeps lines from overlapping; it happens even when the new line then proves
    // missing.
    if (channel->IsPlaying()) {
        channel->Stop();
    }
    if (!MusicPlayer::Instance()->Contains(id)) {
        Warning("Voice Over '%s' not found!\n", id);
        return;
    }
    channel->Play(id, false);
    if (channel->GetStream() != nullptr) {
        channel->GetStream()->SetGroup(SoundEngine::SG_VOICE_OVERS);
    }
    // Recorded only for a line that started.
    previousVo = id;
}

template <typename MakeName>
void VoiceOver::QueueNumbered(int indexStart, int indexEnd, const MakeName& makeName) {
    const int first = Random::Int(indexStart, indexEnd);
    int number = first;
    String name = makeName(number);
    const MusicPlayer* const player = MusicPlayer::Instance();
    // The search wraps round to the number drawn; a range given backwards would never come
    // back to it, so the search also ends once every number up to the larger end was tried.
    const int tries = std::max(indexEnd, first);
    for (int tried = 0; !player->Contains(name.c_str()) && !(name == previousVo); ++tried) {
        // The search wraps from indexEnd to 1, not to indexStart. Example: range 1..3 drawing 2
        // tries 2, 3 and then 1, and returns without queuing once it comes back to 2.
        number = number >= indexEnd ? 1 : number + 1;
        if (number == first || tried >= tries) {
            return;
        }
        name = makeName(number);
    }
    Queue(name.c_str(), GetRandomDelay());
}

void VoiceOver::Play(const char* situation, int indexStart, int indexEnd) {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    // Without a current event nothing is queued.
    if (event != nullptr) {
        Play(event->competitionType, situation, indexStart, indexEnd);
    }
}

void VoiceOver::Play(CompetitionType competition, const char* situation, int indexStart, int indexEnd) {
    QueueNumbered(indexStart, indexEnd,
                  [&](int number) { return CalcStreamName(competition, situation, number); });
}

void VoiceOver::PlayNoDiscipline(const char* situation, int indexStart, int indexEnd) {
    QueueNumbered(indexStart, indexEnd,
                  [&](int number) { return CalcStreamNameNoDiscipline(situation, number); });
}

void VoiceOver::PlayNoDisciplineNoRandom(const char* situation, bool useDelay) {
    // No number is added, so each situation has one fixed stream.
    const String name = String::Create("STRM_VO_%s_%s", GetLanguageId(), situation);
    if (useDelay) {
        Queue(name.c_str(), GetRandomDelay());
    } else {
        PlayDirect(name.c_str());
    }
}

void VoiceOver::PlayNonVerbal(const char* situation, Gender gender, int randomCount) {
    // Any gender other than female uses the MALE sounds.
    const char* const genderName = gender == CustomizationOptions::GENDER_FEMALE ? "FEMALE" : "MALE";
    const String name = String::Create("WSD_%s_%s_%s", GetLanguageId(), genderName, situation);
    SoundEngine::Instance()->PlaySfxRandom(name.c_str(), randomCount, NON_VERBAL_INTERVAL, 1.0f);
}

void VoiceOver::Stop() {
    if (VoiceChannel()->IsPlaying()) {
        VoiceChannel()->Stop();
    }
    nextVoiceOver.Free();
}

void VoiceOver::Pause(bool pause) { VoiceChannel()->Pause(pause); }

bool VoiceOver::IsPlaying() const { return VoiceChannel()->IsPlaying(); }

float VoiceOver::GetRandomDelay() const {
    // r grows with Random::Int; with minDelay 1, maxDelay 3 and r 0.5, the delay is 2.
    const float r = static_cast<float>(Random::Int()) / 32767.0f;
    return minDelay + (maxDelay - minDelay) * r;
}
