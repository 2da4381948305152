#include "Game/VoiceOver/VoiceOver.h"

#include <gtest/gtest.h>

namespace {

TEST(VoiceOver, PlaceholderUntilRewritten) {}

}  // namespace
