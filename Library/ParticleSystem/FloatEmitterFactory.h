#pragma once

class FloatEmitter;

// Makes float emitters by kind and type number and deletes them; settings files choose the kind
// by the number.
class FloatEmitterFactory {
public:
    // Editor hint of the kinds, in type order.
    static const char* const hints;

    static FloatEmitter* CreateConstantEmitter(float value);
    static FloatEmitter* CreateLinearEmitter(float baseValue, float delta);
    // An unknown number is reported and gives the neutral constant 0.
    static FloatEmitter* CreateEmitter(int type);
    // False when *emitter already has the type; else replaces it by a new one of the type.
    static bool EnsureType(FloatEmitter** emitter, int type);
    // Null is ignored.
    static void Delete(FloatEmitter* emitter);
};
