#include "Tools/SampleDisc/SampleSkiingSettings.h"

#include "Game/Disciplines/Skiing/Characters/SkiingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SleddingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SnowboardingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/TobogganCharacter.h"
#include "Game/Disciplines/Skiing/Logics/BaseLogic.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Game/VisualFx/MotionBlurSettings.h"
#include "Library/CompetitionType.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleSlopeEffects.h"
#include "Tools/SampleDisc/SampleSlopeGlitter.h"
#include "Tools/Settings/CurveSettingsWriter.h"
#include "Tools/Settings/TextSettingsWriter.h"


namespace {

// Makes the rider a cast's race rides, so that the controller writes that rider's own section:
// each rider reads the section of its class alone, and a skier's section in the boards' file
// would be passed over (and reported as damage) by the boarder. Written as constructed, the
// section holds the values the rider starts with.
class CastRiderLogic : public BaseLogic {
public:
    explicit CastRiderLogic(SampleSlopeEffects::Contact contact) : BaseLogic(nullptr), contact(contact) {}

    SkiingBaseCharacter* CreateCharacter() override {
        switch (contact) {
            case SampleSlopeEffects::BOARD:
                return new SnowboardingCharacter();
            case SampleSlopeEffects::SLED:
                return new SleddingCharacter();
            case SampleSlopeEffects::TUBE:
                return new TobogganCharacter();
            default:
                return new SkiingCharacter();
        }
    }

private:
    const SampleSlopeEffects::Contact contact;
};

// Sled riders cannot push: on gentle ground they keep a minimum speed.
void KeepSledsMoving(SkiingCharacterController::Settings* bank) {
    for (const CompetitionType sled : {SLEDDING_OBSTACLE_RACE, SLEDDING_TOBOGGAN}) {
        bank[sled].useMinSpeed = true;
    }
}

// Slalom gates stand close together: slalom riders turn three times as fast at speed as
// downhill riders, super-G riders twice as fast.
void TightenTurns(SkiingCharacterController::Settings* bank) {
    for (const CompetitionType slalom : {SKIING_SLALOM, SNOWBOARDING_SLALOM}) {
        bank[slalom].steerFactorFast = 3.0f * bank[slalom].steerFactorFast;
    }
    for (const CompetitionType superG : {SKIING_SUPER_G, SNOWBOARDING_SUPER_G}) {
        bank[superG].steerFactorFast = 2.0f * bank[superG].steerFactorFast;
    }
}

// The tube race's run is walled along its bend, and a tube that meets a wall stops dead and
// is thrown back off it. Thrown by the default push (20 m/s, gone within a fraction of a
// second) it came back no more than a metre or two, ran into the wall again at once and
// ground along it, bouncing thirty times a run. The padded walls throw it harder and for
// longer, back towards the middle of the run, from where it picks up speed again.
void BounceTubesOffWalls(SkiingCharacterController& controller) {
    controller.invisibleWallBounceFactor = 2.5f;
    controller.bounceDampening = 3.0f;
}

}  // namespace

void SampleSkiingSettings::FillBlur(MotionBlurSettings& blur) {
    // Still at a walk, a trace at a fast run; the soft mask spans the screen, so the picture
    // keeps a sharp middle and only the edges blur, a little more while boosting.
    blur.minVelocity = BLUR_FROM_SPEED;
    blur.maxVelocity = BLUR_FULL_SPEED;
    blur.minStrength = 0.0f;
    blur.maxStrength = BLUR_TOP_STRENGTH;
    blur.boostStrength = BLUR_BOOST_STRENGTH;
    blur.maskSize = 1.0f;
    blur.boostMaskSize = 0.8f;
}

void SampleSkiingSettings::Fill(SkiingSettings& settings, SkiingCharacterController& controller) {
    // The board's side-to-side share: a small dead zone, full steering at 60 %.
    CurveSettingsWriter lean;
    lean.keypoints = {{-0.6f, -1.0f}, {-0.05f, 0.0f}, {0.05f, 0.0f}, {0.6f, 1.0f}};
    lean.smoothSteps = 4;
    lean.Fill(&settings.leanFunction);

    controller.contactPointOffsets[0] = Vector3(0.0f, 0.0f, -CONTACT_REACH);
    controller.contactPointOffsets[1] = Vector3(0.0f, 0.0f, CONTACT_REACH);
    controller.snowOffset = Vector3(0.0f, 0.1f, 0.5f);
    KeepSledsMoving(controller.settings);
    KeepSledsMoving(controller.settingsWbc);
    TightenTurns(controller.settings);
    TightenTurns(controller.settingsWbc);
}

std::string SampleSkiingSettings::Text(const std::string& cast) {
    const SampleSlopeEffects::Contact contact = SampleSlopeEffects::ContactOfCast(cast);
    SkiingSettings settings;
    settings.SetName(SETTINGS_MEMBER);
    CastRiderLogic rider(contact);
    SkiingCharacterController controller(&rider, &settings);
    controller.SetName(CONTROLLER_MEMBER);
    Fill(settings, controller);
    SampleSlopeEffects::FillRider(controller, contact);
    if (contact == SampleSlopeEffects::TUBE) {
        BounceTubesOffWalls(controller);
    }
    MotionBlurSettings blur;
    blur.SetName(BLUR_MEMBER);
    FillBlur(blur);
    TextSettingsWriter writer;
    writer.AddObject(&settings, false);
    writer.AddObject(&controller, false);
    writer.AddObject(&blur, false);
    SampleSlopeGlitter::AddTo(writer);
    SampleSlopeEffects::AddTo(writer, contact);
    std::string text = writer.GetText();
    SampleSlopeEffects::Dress(text);
    return text;
}

bool SampleSkiingSettings::Write(const std::filesystem::path& root, std::string& error) {
    // The controller holds a tuning set per competition, the same in every race's cast; the
    // effects follow how the discipline's rider touches the snow.
    for (const char* cast : CAST_NAMES) {
        const std::filesystem::path file = root / "common/Settings" / (std::string(cast) + ".txt");
        if (!HostFile::WriteText(file, Text(cast), error)) {
            return false;
        }
    }
    return SampleSlopeEffects::Write(root, error);
}
