#pragma once

// The course and scenery elements that level files create by class name: props, obstacles
// and walls, areas and triggers, spline elements, course markers, boost pickups, trophies,
// bird flocks.
class CourseElements {
public:
    CourseElements() = delete;

    // Registers every class with the game-element factory; a second call changes nothing.
    static void Register();
};
