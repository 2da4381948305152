#pragma once

// Call stack printing for crash reports. The game's reports carry no call stack: both forms
// write nothing, so a text handed to the second one is left exactly as it was.
class StackWalker {
public:
    static void Print(const char* title, int depth);
    static void Print(char* out, const char* prefix, int skip);
};
