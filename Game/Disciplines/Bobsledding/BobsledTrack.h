#pragma once
#include "Library/Math/Vector3.h"

class EditableSpline;

// The ice channel as a sled reads it: the step clock, whether the centre line can be
// travelled, the ray turned about the track's tangent and what it meets, and the search for
// the edge of the ice after a sled has run over a wall. The competition and the demo sled
// read the track the same way and share these guards.
class BobsledTrack {
public:
    static constexpr float STEP_TIME = 0.0025f;
    // Subtracting the step from a float clock leaves crumbs (0.02 s gives eight steps and about
    // 2e-9 s); a crumb is rounding, not time, and runs no step of its own.
    static constexpr float MIN_REMAINDER = 1e-6f;
    static constexpr float RAY_LENGTH = 12.0f;
    // The edge search gives up after this many angles: a track without ice at any angle would
    // otherwise turn the ray for ever.
    static constexpr int MAX_SEARCH_ANGLES = 100;

    // What a ray from the centre line turned by an angle meets.
    struct Surface {
        // The first hit on the ice (a track mesh); its smooth normal.
        bool hitTrack = false;
        bool hitAnything = false;
        Vector3 position;
        Vector3 normal{0.0f, 1.0f, 0.0f};
        // Hits on something else before the ice (or all of them without ice).
        int obstacles = 0;
    };

    BobsledTrack() = delete;

    // More than two nodes and a length: a progress can be taken over it.
    static bool CanTravel(const EditableSpline* track);
    // acos of a dot product of unit vectors, which float rounding can carry past ±1.
    static float ClampedAcos(float cosine);
    // The signed horizontal turn of the track from the tangent at distance to the tangent
    // lookAhead metres further on, positive where it bends to the rider's right; 0 where
    // either runs straight up or down.
    static float CurveAngle(const EditableSpline& track, float distance, float lookAhead, const Vector3& tangent);
    // A speed above top or below floor jitters by up to ±1 around the limit it reached.
    static float LimitSpeed(float speed, float floor, float top);
    // (0, -1, 0) turned about the tangent by the angle.
    static Vector3 RayDirection(const Vector3& tangent, float angle);
    // The ray into the active level's collision world; from the centre with no level.
    static Surface Cast(const Vector3& centre, const Vector3& tangent, float angle);

    // Steps from `from` by stepSize towards 0 until meets(angle) holds, trying at most
    // MAX_SEARCH_ANGLES angles; at exactly 0 there is no side to search from. True with the
    // angle that met; tried counts the angles cast.
    template <typename Meets>
    static bool SearchEdge(float from, float stepSize, Meets&& meets, float& angle, int& tried) {
        angle = from;
        tried = 0;
        if (from == 0.0f) {
            return false;
        }
        const float step = from < 0.0f ? stepSize : -stepSize;
        while (tried < MAX_SEARCH_ANGLES) {
            angle += step;
            ++tried;
            if (meets(angle)) {
                return true;
            }
        }
        return false;
    }

    // The competition's clock: the frame in whole steps and one shorter step for its rest, so
    // that the frame is simulated completely and nothing is carried over.
    template <typename Step>
    static int RunWhole(float& time, float deltaTime, Step&& step) {
        time += deltaTime;
        int steps = 0;
        while (time >= STEP_TIME) {
            step(STEP_TIME);
            time -= STEP_TIME;
            ++steps;
        }
        if (time >= MIN_REMAINDER) {
            step(time);
            ++steps;
        }
        time = 0.0f;
        return steps;
    }

    // The demo's clock: whole steps while more than one step of time is left; the rest waits
    // for the next frame. A frame of exactly two steps runs one and keeps one.
    template <typename Step>
    static int RunCarrying(float& time, float deltaTime, Step&& step) {
        time += deltaTime;
        int steps = 0;
        while (time - STEP_TIME >= MIN_REMAINDER) {
            step(STEP_TIME);
            time -= STEP_TIME;
            ++steps;
        }
        return steps;
    }
};
