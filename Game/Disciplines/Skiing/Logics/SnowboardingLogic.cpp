/*
 * Makes a new snowboarder rider for the snowboard races; the caller owns it.
 */
#include "Game/Disciplines/Skiing/Logics/SnowboardingLogic.h"

#include "Game/Disciplines/Skiing/Characters/SnowboardingCharacter.h"

SkiingBaseCharacter* SnowboardingLogic::CreateCharacter() {
    return new SnowboardingCharacter();
}
