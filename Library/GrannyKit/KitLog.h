#pragma once

// Where the kit's messages go: the callback the program installed, or nowhere. The kit reports
// what it refuses (a file it cannot read, an image it will not rebase) instead of failing
// silently, so that a tool or a debug build can say why a model is missing.
namespace KitLog {

enum Type { TYPE_IGNORED, TYPE_NOTE, TYPE_WARNING, TYPE_ERROR, TYPE_COUNT };
enum Origin { ORIGIN_APPLICATION, ORIGIN_FILE_OPENING, ORIGIN_FILE_READING, ORIGIN_REBASING, ORIGIN_COUNT };

using Function = void (*)(int type, int origin, const char* sourceFile, int sourceLine, const char* message,
                          void* userData);

struct Callback {
    Function function = nullptr;
    void* userData = nullptr;
};

void Install(const Callback& callback);
Callback Installed();
void Send(Type type, Origin origin, const char* sourceFile, int sourceLine, const char* message);
// Names for messages; "Unknown" for a value outside the lists, so a callback never gets null.
const char* TypeName(int type);
const char* OriginName(int origin);

}  // namespace KitLog
