// These tests start the program with the game's registered steps, whose first is the strap
// reminder's blocking loop: on the quick clock it ends in a few passes instead of 20.5 s.

#include "Game/GameStates/StrapReminderState.h"
#include "Tests/Support/QuickReminderClock.h"

namespace {

const bool quickReminder = (StrapReminderState::SetClock(&QuickReminderClock), true);

}  // namespace
