#pragma once

class EditableSpline;
class GameElement;

// Places an element that rides a spline: at the spline's point for the parameter and, when
// asked, turned about the vertical to face along the spline there.
class SplineCarrier {
public:
    SplineCarrier() = delete;

    static void Place(GameElement& element, const EditableSpline& spline, float t, bool faceAlongSpline);
};
