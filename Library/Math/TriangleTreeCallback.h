#pragma once

class Vector3;

// What a triangle-tree search hands each triangle it finds to.
class TriangleTreeCallback {
public:
    virtual ~TriangleTreeCallback() = default;

    // The triangle's three vertex positions in stored order, valid only during the call.
    // False ends the whole search.
    virtual bool ProcessTriangle(Vector3* v0, Vector3* v1, Vector3* v2) = 0;
};
