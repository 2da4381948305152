#pragma once
#include "Library/AnimationSystem/AnimationSequence.h"
#include "Library/AnimationSystem/ReportedNames.h"
#include "Library/Util/String.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

class GrannyScene;
class XmlNode;

// One XML file of animations, groups and the transitions between them, registered with the
// animation system under a name. It owns everything it read.
class AnimationLibrary {
public:
    explicit AnimationLibrary(const char* name);
    ~AnimationLibrary();
    AnimationLibrary(const AnimationLibrary&) = delete;
    AnimationLibrary& operator=(const AnimationLibrary&) = delete;

    const char* GetName() const { return name.c_str() != nullptr ? name.c_str() : ""; }

    // Reads the file; false when it cannot be opened or parsed (reported), the library then
    // staying empty.
    bool Load(const char* fileName, GrannyScene* scene);
    // Reads an already parsed tree; the caller keeps it.
    void Read(XmlNode* root, GrannyScene* scene);

    AnimationSequence* GetTransition(const char* startSequenceName, const char* endSequenceName) const;

    template <typename T>
    T* GetSequence(const char* sequenceName) const {
        AnimationSequence* found = FindSequence(sequenceName);
        return found != nullptr ? dynamic_cast<T*>(found) : nullptr;
    }
    template <typename T>
    T* GetSequence(unsigned int index) const {
        return index < sequences.size() ? dynamic_cast<T*>(sequences[index]) : nullptr;
    }
    unsigned int GetSequenceCount() const { return static_cast<unsigned int>(sequences.size()); }
    unsigned int GetTransitionCount() const { return static_cast<unsigned int>(transitions.size()); }
    AnimationSequence* GetTransition(unsigned int index) const { return index < transitions.size() ? transitions[index] : nullptr; }

    bool GetChildModel(GrannyModel* parent, std::vector<GrannyModel*>& models) const;
    // Every sequence and transition lets go of a model that is being destroyed.
    void ForgetModel(GrannyModel* model);

private:
    static std::unique_ptr<XmlNode> Parse(const char* fileName);
    // The first sequence of that exact name; reported when there is none.
    AnimationSequence* FindSequence(const char* sequenceName) const;
    void ReadCrossfades(XmlNode* node);
    void ReadChain(XmlNode* node);

    String name;
    std::vector<AnimationSequence*> sequences;
    std::vector<AnimationSequence*> transitions;
    std::vector<std::pair<GrannyModel*, GrannyModel*>> modelPairs;
    // The sequences asked for and not found, each reported once.
    mutable ReportedNames reportedMissing;
};
