#pragma once
#include "Console/gx/GXColor.h"
#include "Console/os/OSReport.h"
#include "Console/os/OSTypes.h"

// How the process ends in place of the console's ways of stopping. Nothing here ever acts on
// the host machine: a restart or a power-off only ends this process, with its own exit code,
// so whoever started the game (run.sh) can start it again.
enum OSExitCode : int {
    OS_EXIT_SHUTDOWN = 0,
    OS_EXIT_RESTART = 3,
    OS_EXIT_RETURN_TO_MENU = 4,
    OS_EXIT_DATA_MANAGER = 5,
    OS_EXIT_FATAL = 70,
};

// Prints the text to standard error and ends the process with OS_EXIT_FATAL; called from a
// crash's handler (HostCrashReport), the text follows the crash's signal and the process ends
// as that signal ends it. The colours are those of the console's fatal screen; the on-screen
// form belongs to the fatal error screen.
[[noreturn]] void OSFatal(GXColor foreground, GXColor background, const char* message);

// The program defines the panic routine itself; the stand-in libraries' panics end there.
[[noreturn]] void OSPanic(const char* file, int line, const char* message, ...);

// With a command registered, the restart runs the program again in this process (it
// re-executes itself with the same arguments); without one, or when that fails, it ends with
// OS_EXIT_RESTART.
[[noreturn]] void OSRestart(u32 resetCode);
// The arguments the restart runs the program with; argv must stay valid (main's does).
void OSSetRestartCommand(int argc, char** argv);
[[noreturn]] void OSShutdownSystem();
[[noreturn]] void OSReturnToMenu();
[[noreturn]] void OSReturnToDataManager();

// Where the stack walks of the panic and error routines would start. The host gives none.
u32 OSGetStackPointer();
