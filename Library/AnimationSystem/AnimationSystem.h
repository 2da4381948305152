#pragma once
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <vector>

// Drives the animated models from the XML animation libraries. So far it keeps the names of
// the registered libraries, so that a state that forgets to remove one is told at its exit;
// the libraries themselves, sequences and transitions come with the animation system.
class AnimationSystem : public Singleton<AnimationSystem> {
public:
    // Nothing to set up.
    void Init();
    // Forgets every library still registered, reporting each ("AnimationSystem: Library <%s>
    // was not removed!"), and empties the lists.
    void Exit();
    // Advances all running animations by dt.
    void Update(float dt);

    void RegisterLibrary(const char* name);
    void RemoveLibrary(const char* name);
    unsigned int GetLibraryCount() const { return static_cast<unsigned int>(libraries.size()); }

private:
    friend class Singleton<AnimationSystem>;
    AnimationSystem() = default;

    std::vector<String> libraries;
};
