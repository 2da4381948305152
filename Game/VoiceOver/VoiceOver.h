#pragma once
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Library/CompetitionType.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

// The commentator. A line is named after the language, the competition, the situation and a
// number, checked against the stream list, queued with a short random delay and played on the
// music player's voice channel: one line sounds at a time, a newer request replaces a queued
// one, and a line that starts cuts off the one in progress. The athletes' non-verbal sounds
// are numbered sound events by language and gender.
class VoiceOver : public Singleton<VoiceOver> {
public:
    using Gender = CustomizationOptions::Gender;

    // The situations of a race's commentary: the intro, the start with and without a power
    // start, a good and a poor result; the athlete's cheer and sigh at the result with their
    // variant counts; the numbers the commentator's lines of a situation run through.
    static constexpr const char* RACE_INTRO = "OP";
    static constexpr const char* POWER_START = "FS";
    static constexpr const char* PLAIN_START = "RS";
    static constexpr const char* GOOD_RESULT = "FG";
    static constexpr const char* POOR_RESULT = "FB";
    static constexpr const char* WIN_CHEER = "WIN";
    static constexpr const char* LOSE_SIGH = "LOSE";
    static constexpr int WIN_VARIANTS = 7;
    static constexpr int LOSE_VARIANTS = 3;
    static constexpr int FIRST_LINE = 1;
    static constexpr int LAST_LINE = 10;

    // Nothing to set up.
    void Init();
    // Stops the voice channel when it plays.
    void Exit();
    // Counts a queued line down by dt (real time) and plays it when its delay runs out; a
    // delay of 0 or less never runs.
    void Update(float dt);

    // Queues a line, replacing one still queued.
    void Queue(const char* id, float delay);
    // Cuts off the line in progress and plays id now; an unlisted id is reported.
    void PlayDirect(const char* id);
    // A numbered line of the current event's competition; nothing without a current event.
    void Play(const char* situation, int indexStart, int indexEnd);
    // A numbered line of that competition, queued with a random delay.
    void Play(CompetitionType competition, const char* situation, int indexStart, int indexEnd);
    void PlayNoDiscipline(const char* situation, int indexStart, int indexEnd);
    // The line without a number: queued with a random delay when useDelay, else played now.
    void PlayNoDisciplineNoRandom(const char* situation, bool useDelay);
    // One of the numbered variants of "WSD_<language>_<MALE|FEMALE>_<situation>".
    void PlayNonVerbal(const char* situation, Gender gender, int randomCount);
    // Stops the line in progress and drops the queued one.
    void Stop();
    void Pause(bool pause);
    bool IsPlaying() const;
    float GetRandomDelay() const;

    // "GER", "FRA", "ESP", "ITA", and "ENG" for English, Dutch and any other language.
    static const char* GetLanguageId();
    // "SK_SL" …; empty for a value that names no competition.
    static const char* GetCompetitionShortName(CompetitionType competition);
    static String CalcStreamName(CompetitionType competition, const char* situation, int randomNumber);
    static String CalcStreamNameNoDiscipline(const char* situation, int randomNumber);

    const String& GetQueued() const { return nextVoiceOver; }
    float GetTimer() const { return voiceOverTimer; }
    const String& GetPrevious() const { return previousVo; }

private:
    friend class Singleton<VoiceOver>;
    VoiceOver() = default;

    // The first listed name from a random number of [indexStart, indexEnd) on, wrapping after
    // indexEnd to 1, queued with a random delay; nothing when no number has a line.
    template <typename MakeName>
    void QueueNumbered(int indexStart, int indexEnd, const MakeName& makeName);

    String nextVoiceOver;
    float voiceOverTimer = -1.0f;
    String previousVo;
    float minDelay = 0.5f;
    float maxDelay = 1.5f;
};
