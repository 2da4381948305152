/*
 * Empty destructor and a Serialize that reads and writes nothing.
 */
#include "Library/Main/DebugDisplay.h"

DebugDisplay::~DebugDisplay() = default;

void DebugDisplay::Serialize(Serializer* /*serializer*/, const char* /*section*/) {}
