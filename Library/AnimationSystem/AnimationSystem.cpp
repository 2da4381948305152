#include "Library/AnimationSystem/AnimationSystem.h"

#include "Library/Debug/Debug.h"

void AnimationSystem::Init() {}

void AnimationSystem::Exit() {
    for (const String& name : libraries) {
        Warning("AnimationSystem: Library <%s> was not removed!", name.c_str());
    }
    libraries.clear();
    libraries.shrink_to_fit();
}

void AnimationSystem::Update(float /*dt*/) {}

void AnimationSystem::RegisterLibrary(const char* name) {
    libraries.push_back(String(name));
}

void AnimationSystem::RemoveLibrary(const char* name) {
    for (auto it = libraries.begin(); it != libraries.end(); ++it) {
        if (*it == name) {
            libraries.erase(it);
            return;
        }
    }
}
