#pragma once
#include "Console/gx/GXDevice.h"
#include "Console/gx/PngWriter.h"
#include "Game/Disciplines/Curling/CurlingAi.h"
#include "Game/Disciplines/Curling/CurlingState.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Tests/Support/LiveHands.h"
#include "Tests/Support/ScriptedDiscipline.h"
#include "Tools/SampleDisc/SampleCurlingLevel.h"

#include <filesystem>
#include <string>
#include <vector>

// The curling state as the event starts it on the sample disc's curling level, seeded and drawn,
// for the whole runs in which a player at a PC plays it through the live remote and the test
// looks at what is shown. Off the player's own turn the hands only pass it on.
class DrawnLiveCurling : public ScriptedDiscipline<CurlingState> {
public:
    explicit DrawnLiveCurling(int seed) : ScriptedDiscipline({.seed = seed, .waitsForStart = false}) {}

    bool Render() override { return CurlingState::Render(); }
    bool Render2d() override { return CurlingState::Render2d(); }

    // The picture last shown, kept beside the test as an opaque PNG.
    static GXHostImage KeepShownPicture(const std::string& file) {
        GXHostImage image;
        GXDevice::Get().ReadShownFrame(image);
        std::vector<u8> opaque = image.rgba;
        for (size_t alpha = 3; alpha < opaque.size(); alpha += 4) {
            opaque[alpha] = 255;
        }
        const std::string path = (std::filesystem::current_path() / file).string();
        PngWriter::WriteFile(path.c_str(), opaque.data(), image.width, image.height);
        return image;
    }

protected:
    static constexpr int TAP_EVERY = 12;

    DisciplineEvent* PlayedEvent() const override {
        return EventLogic::Instance()->GetEventByCompetition(CURLING_COMPETITION, 0);
    }
    const char* PlayedLevel() const override { return SampleCurlingLevel::NAME; }

    bool IsComputersTurn() const { return curlingAi != nullptr && curlingAi->isAiTurn; }

    // A tapped every few frames on the screens before the game (tutorial, cutscene, coin toss),
    // held through the computer's turns, which then run fast.
    void PassTheTurn(LiveHands& hands, int frame) const {
        hands.Hold(LiveHands::A, phase == PHASE_GAME && IsComputersTurn());
        if (phase != PHASE_GAME && frame % TAP_EVERY == 0) {
            hands.Tap(LiveHands::A);
        }
    }
};
