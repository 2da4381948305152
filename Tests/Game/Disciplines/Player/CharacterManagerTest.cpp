#include "Game/Disciplines/Player/CharacterManager.h"

#include <gtest/gtest.h>

namespace {
TEST(CharacterManager, Placeholder) {}
}  // namespace
