#pragma once
#include "Game/GameElements/Prop.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

#include <vector>

class Boid;

// A flock of birds circling around the element's position. Each bird steers towards the
// centre and along the heading of the birds near it, away from a bird close ahead, and back
// towards the group's position with a slow periodic pull, within limits of climb rate and
// speed; a few birds at a time are set flapping. The flock moves and draws only while the
// prop is at its near level of detail.
class BoidGroup : public Prop {
public:
    static constexpr const char* CLASS_NAME = "BoidGroup";
    static constexpr const char* DEFAULT_MODEL = "<CP>/Props/Meshes/Bird.gr2";
    static constexpr const char* DEFAULT_ANIMATION = "<CP>/Props/Animations/Bird_fly.gr2";
    // A settings file names its own bird count and flap limit; the distance table grows with
    // the count's square and every step tries to start as many flaps as the limit, so more
    // than this are not believed of either.
    static constexpr int MAX_COUNT = 256;
    // Another bird closer than this is too close to tell a direction away from.
    static constexpr float MIN_AVOID_DISTANCE = 0.1f;
    // How far ahead a bird must be before it is avoided, measured along the swarm's heading.
    static constexpr float MIN_AVOID_AHEAD = 0.1f;
    // The start area is flatter than it is wide by this factor.
    static constexpr float START_HEIGHT_FACTOR = 0.25f;

    BoidGroup();
    ~BoidGroup() override;
    BoidGroup(const BoidGroup&) = delete;
    BoidGroup& operator=(const BoidGroup&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;
    // Deletes the birds and creates count new ones around the element's position.
    virtual void ResetGroup();

    // The distance between birds i and j as of the current step; 0 outside the flock.
    float GetDistance(int i, int j) const;
    const std::vector<Boid*>& GetBoids() const { return boids; }

    float totalTime = 0.0f;
    Vector3 position = Vector3::ZERO;  // unused: the group's position is the element's
    int radius = 20;
    int count = 10;
    Color fromColor = Color::BLACK;
    Color toColor = Color::WHITE;
    bool inFrustum = true;
    float scaleFactor = 1.0f;
    String animationName = DEFAULT_ANIMATION;
    int MAX_ANIMS = 2;
    float PERIOD_FACTOR = 0.5f;
    float AMPLITUDE_FACTOR = 0.25f;
    float MAX_Y_VELOCITY = 1.0f;
    float MAX_SPEED = 5.0f;
    float SWARM_RADIUS = 7.0f;
    float COLLISION_RADIUS = 3.0f;
    float AVOIDANCE_FACTOR = 1.0f;
    float GROUP_TARGET_FACTOR = 0.07f;
    float SWARM_TARGET_FACTOR = 0.2f;
    float SWARM_DIRECTION_FACTOR = 0.3f;

private:
    // The file the flock was read from, named in the reports of its values.
    String source;

    void DeleteBoids();
    void MeasureDistances();
    // Steers bird i by the flocking rules and moves it one step.
    void Steer(int i, float deltaTime);
    // Sets birds flapping at random until `animating` of them flap.
    void StartFlapping(int animating);

    std::vector<Boid*> boids;
    std::vector<float> distanceList;
};
