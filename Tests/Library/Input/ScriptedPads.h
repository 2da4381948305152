#pragma once
#include "Console/pad/PadHost.h"
#include "Console/pad/PadScript.h"
#include "Console/wbc/WBC.h"
#include "Library/Input/wii/WiiInput.h"

#include <string>
#include <utility>
#include <vector>

// Remotes played from a script, with the motor commands recorded as the devices get them.
class ScriptedPads : public PadScript {
public:
    // A script starts the remotes' session afresh, whatever an earlier test left running:
    // a session still open would keep its remotes, readings and board from before the script.
    explicit ScriptedPads(const char* text) {
        WiiInput::Instance()->Exit();
        PadHost::Get().Reset();
        WBCHostReset();
        Parse(text);
        PadHost::Get().SetSource(this);
    }
    // The remotes leave with the script, and the input's session ends with them, so the next
    // test starts from no remote at all.
    ~ScriptedPads() override {
        WiiInput::Instance()->Exit();
        PadHost::Get().Reset();
        WBCHostReset();
    }
    void Motor(s32 chan, bool on) override { motors.emplace_back(chan, on); }

    static void Frames(int count, float deltaTime = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            WiiInput::Instance()->Update(deltaTime);
        }
    }

    // One held position's readings, four a frame, in the script's form.
    static std::string HeldReadings(const char* reading) {
        return std::string(reading) + ";" + reading + ";" + reading + ";" + reading;
    }

    std::vector<std::pair<s32, bool>> motors;
};
