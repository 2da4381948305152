#pragma once

// One particle of a FastParticleSystem's pool. A record is live exactly while timer > 0;
// otherwise it waits on the free list through next.
struct FastParticle {
    float lifeTime;
    FastParticle* next;
    // 1 / lifeTime (0 for a life of 0).
    float inverseLifeTime;
    // Seconds of life left.
    float timer;
    float positionX;
    float positionY;
    float positionZ;
    float velocityX;
    float velocityY;
    float velocityZ;
    // Turn of the quad about the view axis, radians, and its change per second.
    float angle;
    float deltaAngle;
    // From the quad's centre to each corner, and its change per second.
    float size;
    float deltaSize;
    int currentFrame;
};
