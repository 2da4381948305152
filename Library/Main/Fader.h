#pragma once

// A value moving linearly towards a target over a given time, advanced by its owner once a
// frame (screen fades, image-space effects, fog, cursors, the game speed). A fade runs
// exactly while its rate is not 0; there is no separate flag.
class Fader {
public:
    Fader() = default;
    virtual ~Fader() = default;

    // Advances a running fade by dt seconds; the frame that reaches the target lands on it
    // exactly and ends the fade.
    virtual void Update(float dt);
    // Starts a fade from the value now to target lasting time seconds. A time of 0 jumps
    // there at once; the same target again while its fade runs keeps that fade's rate.
    virtual void FadeTo(float target, float time);

    // Jumps to value and ends any running fade; the last target stays as it was.
    void SetFade(float value);
    float GetFadeValue() const { return currentValue; }
    bool FinishedFading() const { return deltaFade == 0.0f; }

protected:
    float currentValue = 1.0f;
    float requestedValue = 0.0f;
    // Change per second; 0 while no fade runs.
    float deltaFade = 0.0f;
};
