#pragma once

// The host's ways of pressing the console's buttons: SIGINT and SIGTERM press power, SIGHUP
// presses reset. A signal handler may do next to nothing, so it only notes the press; Forward
// hands the noted presses to the console's reset and power requests, whose callbacks set the
// same flags the buttons set. Whoever reads those flags calls Forward first.
class HostSignals {
public:
    enum Request {
        REQUEST_NONE = 0,
        REQUEST_RESET = 1,
        REQUEST_POWER = 2,
    };

    // Installs the handlers (once; later calls do nothing).
    static void Install();
    // What a signal stands for.
    static Request RequestOf(int signalNumber);
    // Hands on the presses noted since the last call; answers whether there were any.
    static bool Forward();
    // Notes a press as a handler would (also for the window's own events).
    static void Note(Request request);

private:
    static void Handle(int signalNumber);
};
