#pragma once
#include <LinearMath/btIDebugDraw.h>

// The collision world's debug drawer: it draws nothing (the world is never stepped and has
// nothing to show), but the library's error messages reach the log through it.
class PhysicsDebugDisplay : public btIDebugDraw {
public:
    void drawLine(const btVector3&, const btVector3&, const btVector3&) override {}
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char* warningString) override;
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int) override {}
    int getDebugMode() const override { return DBG_NoDebug; }
};
