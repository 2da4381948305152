#pragma once

// The graphics manager's three matrix stacks; the top of each is the matrix in use.
enum MatrixStack {
    MATRIXSTACK_WORLD = 0,
    MATRIXSTACK_VIEW = 1,
    MATRIXSTACK_PROJECTION = 2,
    MATRIXSTACK_COUNT = 3,
};
