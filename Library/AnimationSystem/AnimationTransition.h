#pragma once
#include "Library/AnimationSystem/AnimationSequence.h"

// A sequence that leads a model from one named sequence to another; the library finds it by
// those two names.
class AnimationTransition : public AnimationSequence {
public:
    explicit AnimationTransition(AnimationLibrary* library) : AnimationSequence(library) {}

    // A transition's weights are its own business: it sets those of its ends itself.
    void SetWeight(float) override {}
    const char* GetStartSequenceName() const override { return Text(startSequenceName); }
    const char* GetEndSequenceName() const override { return Text(endSequenceName); }

protected:
    static const char* Text(const String& text) { return text.c_str() != nullptr ? text.c_str() : ""; }

    String startSequenceName;
    String endSequenceName;
};
