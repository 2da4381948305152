#pragma once
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Game/VisualFx/CarvingFx.h"
#include "Game/VisualFx/GlitterFx.h"
#include "Game/VisualFx/MotionBlurSettings.h"
#include "Game/VisualFx/SpeedLine.h"
#include "Game/VisualFx/TrailFx.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tools/SampleDisc/SampleSkiingSettings.h"
#include "Tools/SampleDisc/SampleSlopeEffects.h"
#include "Tools/SampleDisc/SampleSlopeGlitter.h"
#include "Tools/Settings/TextBufferFile.h"

#include <string>

// A slope race's cast as the race state fills it from the discipline's settings file: the
// rider's settings and controller, the motion blur, the glitter and the effects the rider
// leaves. The objects keep what the file gave them after the read.
struct SampleSlopeCast {
    SkiingSettings settings;
    SkiingCharacterController controller{nullptr, &settings};
    MotionBlurSettings blur;
    GlitterFx slowGlitter;
    GlitterFx fastGlitter;
    TrailFx trail{TrailFx::TRAILTYPE_SKI, true};
    CarvingFx carving;
    SpeedLine lines;

    void Read(const std::string& text) {
        Cast cast("Race", "", Cast::GROUP_GAMESTATE);
        cast.AddMember(&settings, SampleSkiingSettings::SETTINGS_MEMBER, false, false);
        cast.AddMember(&controller, SampleSkiingSettings::CONTROLLER_MEMBER, false, false);
        cast.AddMember(&blur, SampleSkiingSettings::BLUR_MEMBER, false, false);
        cast.AddMember(&slowGlitter, SampleSlopeGlitter::SLOW_MEMBER, false, false);
        cast.AddMember(&fastGlitter, SampleSlopeGlitter::FAST_MEMBER, false, false);
        cast.AddMember(&trail, SampleSlopeEffects::TRAIL_MEMBER, false, false);
        cast.AddMember(&carving, SampleSlopeEffects::CARVING_MEMBER, false, false);
        cast.AddMember(&lines, SampleSlopeEffects::SPEED_LINE_MEMBER, false, false);
        TextBufferFile file;
        file.Write(text.data(), static_cast<unsigned int>(text.size()));
        file.Seek(0, 0);
        AsciiSerializer::ParseFile(&file, &cast, nullptr);
        cast.Clear(false);
    }
};
