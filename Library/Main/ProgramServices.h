#pragma once

class MainProgram;
class ProgramSteps;

// The library's services in the program's start-up and shut-down: the steps that bring up and
// take down what the library itself provides (files, textures, drawing, sound, menus, models,
// the persistent casts and archives). The program object puts them into its step table before
// the game adds its own.
class ProgramServices {
public:
    static void Register(ProgramSteps& steps, MainProgram& program);
};
