/*
 * Plays named rumble patterns on the remotes' motors. The patterns (pulse, pause, set time and
 * total time) come from a settings section through Serialize. PlayRumble puts a pattern into one
 * of the active slots for a player. A periodic OS alarm calls DoUpdate, which advances each slot's
 * clocks, frees finished one-shot patterns and starts or stops each player's motor when the wanted
 * state changes. The slots and motor states are shared with the alarm, so they change only with
 * interrupts disabled. Init must come before playing, and Exit cancels the alarm before anything
 * is released.
 */
#include "Library/Input/ForceFeedback.h"

#include "Console/os/OSInterrupt.h"
#include "Library/Debug/Debug.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Serialization/Serializer.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <strings.h>

namespace {

// The interrupt lock for one scope: the alarm holds the same lock while it runs.
class InterruptLock {
public:
    // Each lock saves the previous interrupt level and restores it, so locks can nest. For
    // example, StopRumble's own lock runs inside Exit's lock and leaves interrupts disabled.
    InterruptLock() : level(OSDisableInterrupts()) {}
    ~InterruptLock() { OSRestoreInterrupts(level); }
    InterruptLock(const InterruptLock&) = delete;
    InterruptLock& operator=(const InterruptLock&) = delete;

private:
    BOOL level;
};

// The list starts with this one entry after Init.
RumbleConfig UnknownPattern() {
    RumbleConfig config;
    config.name = "Unknown";
    config.time = 1.0f;
    return config;
}

}  // namespace

// Remote input is made first so that it outlives this class, whose destructor stops the motors.
ForceFeedback::ForceFeedback() {
    WiiInput::Instance();
}

ForceFeedback::~ForceFeedback() {
    Exit();
}

void ForceFeedback::Init() {
    {
        const InterruptLock lock;
        // Any patterns loaded before Init are replaced, so the settings are read after it.
        rumbleConfigs.assign(1, UnknownPattern());
        for (bool& status : rumbleStatus) {
            status = false;
        }
        activeRumbles.assign(SLOTS, ActiveRumble());
        isInitialised = true;
        for (bool& enabled : isEnabled) {
            enabled = true;
        }
    }
    // The alarm starts only once the slots exist, so its first call finds them ready.
    StartRumbleAlarm();
}

void ForceFeedback::Exit() {
    if (!isInitialised) {
        return;
    }
    // The alarm is cancelled first so that DoUpdate cannot run over lists being released.
    EndRumbleAlarm();
    const InterruptLock lock;
    StopAllPlayers();
    // Swapping with an empty vector also releases the capacity, which clear would keep.
    std::vector<RumbleConfig>().swap(rumbleConfigs);
    std::vector<ActiveRumble>().swap(activeRumbles);
    isInitialised = false;
}

void ForceFeedback::StopAllPlayers() {
    for (int player = 0; player < PLAYERS; ++player) {
        StopRumble(player);
    }
}

void ForceFeedback::FreeSlots() {
    for (ActiveRumble& slot : activeRumbles) {
        // Freeing a slot only clears its pattern; the number of slots stays the same.
        slot.config = nullptr;
    }
}

const RumbleConfig* ForceFeedback::FindRumbleConfig(const char* name) const {
    for (const RumbleConfig& config : rumbleConfigs) {
        // The match ignores case and the first match wins. The pointer stays valid until Serialize
        // resizes the list.
        if (strcasecmp(config.name.c_str(), name) == 0) {
            return &config;
        }
    }
    return nullptr;
}

const ActiveRumble* ForceFeedback::FindActiveRumble(const char* name, int player) const {
    // PlaySingularRumble uses the result only to check whether a pattern is already playing.
    const InterruptLock lock;
    for (const ActiveRumble& slot : activeRumbles) {
        if (slot.config != nullptr && slot.player == player && strcasecmp(slot.config->name.c_str(), name) == 0) {
            return &slot;
        }
    }
    return nullptr;
}

ActiveRumble* ForceFeedback::FindFreeRumble(const RumbleConfig* config, int player) {
    ActiveRumble* free = nullptr;
    for (ActiveRumble& slot : activeRumbles) {
        // A slot already playing this pattern for the player wins over an earlier free slot, so a
        // pattern plays at most once per player.
        if (slot.config == config && slot.player == player) {
            return &slot;
        }
        if (slot.config == nullptr && free == nullptr) {
            free = &slot;
        }
    }
    return free;
}

void ForceFeedback::PlayRumble(const char* type, int player, bool isLooped) {
    // The lookup needs no lock because the alarm never changes the pattern list.
    const RumbleConfig* config = FindRumbleConfig(type);
    if (config == nullptr) {
        ReportMissingPattern(type);
        return;
    }
    const InterruptLock lock;
    ActiveRumble* slot = FindFreeRumble(config, player);
    if (slot == nullptr) {
        Warning("RumbleConfig buffer is full!!\n");
        return;
    }
    if (slot->config == config) {
        // The same pattern again starts its time anew; its rhythm runs on.
        slot->isLooped = isLooped;
        slot->currentTime = 0.0f;
        return;
    }
    *slot = ActiveRumble{config, player, 0.0f, 0.0f, isLooped};
}

void ForceFeedback::PlaySingularRumble(const char* type, int player, bool isLooped) {
    // Unlike PlayRumble, this does not restart a pattern that is already playing for the player.
    if (FindActiveRumble(type, player) == nullptr) {
        PlayRumble(type, player, isLooped);
    }
}

void ForceFeedback::ResetRumbles() {
    if (!isInitialised) {
        return;
    }
    const InterruptLock lock;
    StopAllPlayers();
    FreeSlots();
}

void ForceFeedback::Update(float) {
    // The master flag comes back on at the first Update after DisableUntilUpdate.
    if (isInitialised && disableUntilUpdate) {
        disableUntilUpdate = false;
        EnableMasterFlag(true);
    }
}

void ForceFeedback::DisableUntilUpdate() {
    if (enableMasterFlag && !disableUntilUpdate) {
        EnableMasterFlag(false);
        disableUntilUpdate = true;
    }
}

void ForceFeedback::EnableMasterFlag(bool enable) {
    // While a disable lasts until the next update, enabling is refused. Only Update, which clears
    // disableUntilUpdate first, turns the flag back on.
    if ((disableUntilUpdate && enable) || enableMasterFlag == enable) {
        return;
    }
    const InterruptLock lock;
    if (!enable) {
        WiiInput* input = WiiInput::Instance();
        for (int channel = 0; channel < input->GetMaxControllers(); ++channel) {
            input->StopMotor(channel);
        }
    }
    enableMasterFlag = enable;
}

void ForceFeedback::StartRumble(int player) {
    // With the master flag off or the player disabled, the motor is left alone and rumbleStatus
    // keeps its old value. An infinite duration keeps the motor running until StopRumble.
    if (!enableMasterFlag || !isEnabled[player]) {
        return;
    }
    const InterruptLock lock;
    rumbleStatus[player] = true;
    WiiInput::Instance()->StartMotor(player, std::numeric_limits<float>::infinity());
}

void ForceFeedback::StopRumble(int player) {
    if (!enableMasterFlag || !isEnabled[player]) {
        return;
    }
    const InterruptLock lock;
    rumbleStatus[player] = false;
    WiiInput::Instance()->StopMotor(player);
}

void ForceFeedback::DoUpdate(float deltaTime) {
    const InterruptLock lock;
    // A player's motor should run if any of their slots is in its pulse phase.
    bool wanted[PLAYERS] = {};
    for (ActiveRumble& slot : activeRumbles) {
        if (slot.config == nullptr) {
            continue;
        }
        const RumbleConfig& config = *slot.config;
        slot.currentTime += deltaTime;
        slot.currentSetTime += deltaTime;
        // The set clock starts again at 0 once it passes pulseSet.time.
        if (slot.currentSetTime > config.pulseSet.time) {
            slot.currentSetTime = 0.0f;
        }
        if (slot.currentTime > config.time) {
            if (!slot.isLooped) {
                slot.config = nullptr;
                continue;
            }
            // The overshoot carries into the next loop. With time 1.0, a current time of 1.02
            // becomes 0.02.
            slot.currentTime -= config.time;
        }
        const float period = config.pulseSet.pulse + config.pulseSet.pause;
        // With pulse 0.1 and pause 0.2 the period is 0.3. A set time of 0.35 gives 0.05, which is
        // in the pulse, so the motor runs; 0.25 falls in the pause. A period of 0 never vibrates
        // and is never passed to fmod.
        if (period > 0.0f && std::fmod(slot.currentSetTime, period) < config.pulseSet.pulse &&
            slot.player >= 0 && slot.player < PLAYERS) {
            wanted[slot.player] = true;
        }
    }
    for (int player = 0; player < PLAYERS; ++player) {
        // Only a change of state calls the motor.
        if (wanted[player] != rumbleStatus[player]) {
            if (wanted[player]) {
                StartRumble(player);
            } else {
                StopRumble(player);
            }
        }
    }
}

// The game asks for a pattern every frame it rides over ice: a pattern the settings lack is
// reported once, naming the file it should come from.
void ForceFeedback::ReportMissingPattern(const char* type) {
    // Looked up without a copy: a damaged file asks for the same missing pattern every frame.
    const std::string_view name = type != nullptr ? type : "";
    if (missingReported.find(name) != missingReported.end()) {
        return;
    }
    missingReported.emplace(name);
    Warning("RumbleConfig '%s' not found! The rumble patterns come from '%s'\n", type != nullptr ? type : "",
            settingsFile.IsEmpty() ? "(no settings file)" : settingsFile.c_str());
}

void ForceFeedback::StartRumbleAlarm() {
    // The alarm structure is reset before it is created again.
    alarm = OSAlarm();
    OSCreateAlarm(&alarm);
    // The first call is due now, then one every updateFrequence seconds.
    OSSetPeriodicAlarm(&alarm, OSGetTime(), OSSecondsToTicks(updateFrequence), RumbleAlarmCallBack);
}

void ForceFeedback::EndRumbleAlarm() {
    OSCancelAlarm(&alarm);
}

void ForceFeedback::RumbleAlarmCallBack(OSAlarm*, OSContext*) {
    // The clocks advance by the nominal period, not by measured time.
    Instance()->DoUpdate(updateFrequence);
}

void ForceFeedback::SerializeCount(Serializer* serializer) {
    int count = static_cast<int>(rumbleConfigs.size());
    serializer->Update("Count", &count);
    // When writing, or when the count is unchanged, the list stays as it is. A resize keeps
    // existing entries and adds default ones.
    if (!serializer->IsReading() || count == static_cast<int>(rumbleConfigs.size())) {
        return;
    }
    serializer->Hint("changed", "");
    // A damaged file's count is kept within what a settings file can sensibly list.
    if (count < 0 || count > MAX_PATTERNS) {
        Warning("Rumble pattern count %d out of range\n", count);
        // A count of -3 becomes 0, and one above MAX_PATTERNS becomes MAX_PATTERNS.
        count = count < 0 ? 0 : MAX_PATTERNS;
    }
    rumbleConfigs.resize(static_cast<size_t>(count));
}

// With every slot free the alarm reads no pattern, so the list may change without the lock.
void ForceFeedback::Serialize(Serializer* serializer, const char* name) {
    if (serializer->IsReading()) {
        // The slots are freed before the list is resized, because their pattern pointers would not
        // survive the resize.
        const InterruptLock lock;
        StopAllPlayers();
        FreeSlots();
        // Patterns new settings lack are theirs to report.
        missingReported.clear();
        // A source without a name keeps the previously remembered file.
        if (!serializer->GetSourceName().IsEmpty()) {
            settingsFile = serializer->GetSourceName();
        }
    }
    serializer->Section("Rumble", name);
    SerializeCount(serializer);
    char key[32];
    for (size_t n = 1; n <= rumbleConfigs.size(); ++n) {
        RumbleConfig& config = rumbleConfigs[n - 1];
        // The number is padded to two places, so entry 1 is "name  1" and entry 12 is "name 12".
        std::snprintf(key, sizeof(key), "name %2d", static_cast<int>(n));
        serializer->Update(key, config.name);
        std::snprintf(key, sizeof(key), "pulse %2d", static_cast<int>(n));
        serializer->Update(key, &config.pulseSet.pulse);
        std::snprintf(key, sizeof(key), "pause %2d", static_cast<int>(n));
        serializer->Update(key, &config.pulseSet.pause);
        // The set time's key ends in "d", which keeps it apart from the total time's key: "time
        // 3d" and "time  3".
        std::snprintf(key, sizeof(key), "time %2dd", static_cast<int>(n));
        serializer->Update(key, &config.pulseSet.time);
        std::snprintf(key, sizeof(key), "time %2d", static_cast<int>(n));
        serializer->Update(key, &config.time);
    }
    serializer->SectionEnd();
}
