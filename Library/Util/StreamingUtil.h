#pragma once

class AABB;
class ByteStream;
class Color;
class FRect;
class Matrix3;
class Matrix4;
class Quaternion;
class String;
class Vector2;
class Vector3;
class Vector4;

// Readers of the math value types from a binary block: consecutive floats in the stream's
// byte order. A value that does not fit in what is left of the stream is not read at all:
// the position stays, the stream is marked failed (ByteStream::IsOk) and the reader answers
// the type's default value. A null stream also gives the default value.
class StreamingUtil {
public:
    // x, y
    static Vector2 ReadVector2(ByteStream* stream);
    // x, y, z
    static Vector3 ReadVector3(ByteStream* stream);
    // x, y, z, w
    static Vector4 ReadVector4(ByteStream* stream);
    // x, y, z, w
    static Quaternion ReadQuaternion(ByteStream* stream);
    // red, green, blue, alpha
    static Color ReadColor(ByteStream* stream);
    // The nine entries row by row.
    static Matrix3 ReadMatrix3(ByteStream* stream);
    // The sixteen entries row by row.
    static Matrix4 ReadMatrix4(ByteStream* stream);
    // x, y, width, height
    static FRect ReadFRect(ByteStream* stream);
    // Minimum x, y, z, then maximum x, y, z.
    static AABB ReadAABB(ByteStream* stream);
    // The NUL-terminated text at the position; the position moves past the terminator. Text
    // without a terminator before the end is not read (empty result, stream failed).
    static String ParseString(ByteStream* stream);
};
