#pragma once

// Destroys the elements of a vector and gives its storage back, so that the vector holds no
// memory at all afterwards (clear() alone keeps the capacity).
template <typename V>
void FreeVector(V& vector) {
    if (vector.capacity() == 0) {
        return;
    }
    V().swap(vector);
}
