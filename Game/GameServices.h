#pragma once

class GameHooks;
class ProgramSteps;

// The game's own services in the program's life: the steps that bring them up and take them
// down at their places of the program's start-up and shut-down, and the hooks through which the
// program layer reaches them while it runs (the voice-over, the screen fader, the spectators
// around a switch, the save-game manager, the video player, the world's active level, the
// preset particle effects), and the game's techniques. The game's callbacks register them at
// every start-up.
class GameServices {
public:
    static void Register(ProgramSteps& steps, GameHooks& hooks);
};
