#include "Library/Serialization/Serializer.h"

String Serializer::GetSectionType(const char*) { return String(); }

void Serializer::Update(const char*, bool (*)(Object*, int), Object*, int) {}

void Serializer::Hint(const char*, const char*) {}
