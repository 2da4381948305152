/*
 * Reads or writes the bobsled's tunable values under one named section, each through the
 * serializer's Update under its file key; the same routine serves both the remote's and the
 * board's settings.
 */
#include "Game/Disciplines/Bobsledding/BobsleddingSettings.h"

#include "Library/Serialization/Serializer.h"

// The files list the dampening before the bounce, so the keys keep that order.
void BobsleddingSettings::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("BobsleddingSettings", name);
    // The base object's own values come first inside the section, before the bobsled's keys.
    Object::Serialize(serializer, name);
    serializer->Update("MaxSpeed", &maxSpeed);
    serializer->Update("MinSpeed", &minSpeed);
    serializer->Update("Acceleration", &acceleration);
    serializer->Update("Braking", &braking);
    // The file key's spelling differs from the field's; the key is what the files hold.
    serializer->Update("Controllability", &controlability);
    serializer->Update("Deadzone", &deadzone);
    serializer->Update("Max FOV", &maxFov);
    serializer->Update("Min FOV", &minFov);
    serializer->Update("Centrifugal Force", &centrifugal);
    serializer->Update("Centrifugal Dampening", &centrifugalDampening);
    serializer->Update("Bouncyness", &bouncyness);
    serializer->Update("Power Start Start", &powerStartStart);
    serializer->Update("Power Start End", &powerStartEnd);
    serializer->Update("Power Start Duration", &powerStartDuration);
    serializer->Update("Use Reflection", &useReflection);
    serializer->Update("Reflection Opacity", &reflectionOpacity);
    serializer->Update("PowerStartFactor", &powerStartFactor);
    // Closes the section opened at the top.
    serializer->SectionEnd();
}
