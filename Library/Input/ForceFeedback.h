#pragma once
#include "Console/os/OSAlarm.h"
#include "Library/Base/Object.h"
#include "Library/Input/RumbleConfig.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Plays named rumble patterns on the players' remotes, up to ten at a time. A periodic alarm
// every 0.02 s advances them and switches the motors. The alarm runs on a thread of its own
// here, holding the interrupt lock (Console/os/OSInterrupt.h); every call that touches the
// slots, the patterns or the motors takes that same lock, so the two never interleave.
class ForceFeedback : public Singleton<ForceFeedback>, public Object {
public:
    static constexpr float updateFrequence = 0.02f;
    static constexpr int SLOTS = 10;
    static constexpr int PLAYERS = 4;
    static constexpr int MAX_PATTERNS = 256;

    ~ForceFeedback() override;

    void Serialize(Serializer* serializer, const char* name) override;

    void Init();
    void Exit();
    void PlayRumble(const char* type, int player, bool isLooped);
    // Leaves a pattern of that name already playing for the player alone.
    void PlaySingularRumble(const char* type, int player, bool isLooped);
    void ResetRumbles();
    // The frame hook: ends a DisableUntilUpdate.
    void Update(float deltaTime);
    void DisableUntilUpdate();
    void EnableMasterFlag(bool enable);
    bool IsMasterEnabled() const { return enableMasterFlag; }
    bool IsEnabled(int player) const { return isEnabled[player]; }
    bool IsInitialised() const { return isInitialised; }
    void StartRumble(int player);
    void StopRumble(int player);
    // Init starts the alarm and Exit ends it.
    void StartRumbleAlarm();
    void EndRumbleAlarm();
    // One step of the alarm; the alarm calls it with updateFrequence.
    void DoUpdate(float deltaTime);

    // The file the patterns are read from, named when one is missing (the settings read name
    // it themselves).
    void SetSettingsFile(const char* path) { settingsFile = path != nullptr ? path : ""; }

    const RumbleConfig* FindRumbleConfig(const char* name) const;
    const ActiveRumble* FindActiveRumble(const char* name, int player) const;
    int GetConfigCount() const { return static_cast<int>(rumbleConfigs.size()); }

private:
    friend class Singleton<ForceFeedback>;
    ForceFeedback();

    ActiveRumble* FindFreeRumble(const RumbleConfig* config, int player);
    void StopAllPlayers();
    void FreeSlots();
    static void RumbleAlarmCallBack(OSAlarm* alarm, OSContext* context);
    void SerializeCount(Serializer* serializer);
    void ReportMissingPattern(const char* type);

    bool isInitialised = false;
    bool enableMasterFlag = true;
    bool disableUntilUpdate = false;
    bool rumbleStatus[PLAYERS] = {};
    bool isEnabled[PLAYERS] = {true, true, true, true};
    std::vector<RumbleConfig> rumbleConfigs;
    std::vector<ActiveRumble> activeRumbles;
    String settingsFile;
    // The names of patterns asked for and not found, each reported once.
    std::set<std::string, std::less<>> missingReported;
    OSAlarm alarm;
};
