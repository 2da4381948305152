#include "Library/Debug/StackWalker.h"

void StackWalker::Print(const char* /*title*/, int /*depth*/) {}

void StackWalker::Print(char* /*out*/, const char* /*prefix*/, int /*skip*/) {}
