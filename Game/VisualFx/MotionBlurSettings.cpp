/*
 * Maps the rider's speed to a motion-blur strength through SpeedEase. Serialize reads or writes
 * the curve's two ends, the mask file and the boost values from one settings section.
 */
#include "Game/VisualFx/MotionBlurSettings.h"

#include "Game/VisualFx/SpeedEase.h"
#include "Library/Serialization/Serializer.h"

float MotionBlurSettings::GetInterpolatedStrength(float velocity) const {
    // Example: velocities 0..1 and strengths 0..1 give 0.5 at velocity 0.5; below minVelocity the
    // result stays minStrength.
    return SpeedEase::Interpolate(velocity, minVelocity, maxVelocity, minStrength, maxStrength);
}

void MotionBlurSettings::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("MotionBlurSettings", name);
    serializer->Hint("filename", "");
    serializer->Update("maskFilename", maskName);
    serializer->Update("boostStrength", &boostStrength);
    serializer->Update("boostFadeTime", &boostFadeTime);
    serializer->Update("maskSize", &maskSize);
    serializer->Update("boostMaskSize", &boostMaskSize);
    serializer->Section("Min", name);
    serializer->Update("minVelocity", &minVelocity);
    serializer->Update("minStrength", &minStrength);
    serializer->SectionEnd();
    serializer->Section("Max", name);
    serializer->Update("maxVelocity", &maxVelocity);
    serializer->Update("maxStrength", &maxStrength);
    serializer->SectionEnd();
    serializer->SectionEnd();
}
