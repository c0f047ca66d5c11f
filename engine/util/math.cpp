#include "engine/util/math.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0)
        wrapped += 360.0f;
    // fmod of a value just below 0 can round up to 360 itself.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The rotation of an orthonormal basis given by its three columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 unit = axis.Normalized();
    if (unit == Vector3{})
        return Identity();
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
           AngleAxis(degrees.z, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.Normalized();
    if (f == Vector3{})
        return Identity();
    Vector3 r = Cross(upwards, f).Normalized();
    if (r == Vector3{}) {
        // Up along the forward: any perpendicular right will do; prefer +x.
        r = Cross(std::fabs(f.y) < 0.999f ? Vector3::Up() : Vector3::Forward(), f).Normalized();
    }
    Vector3 u = Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::Normalized() const {
    float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12f)
        return Identity();
    return {x / length, y / length, z / length, w / length};
}

Vector3 Quaternion::EulerAngles() const {
    // The rotation matrix entries this needs (rotation = Ry * Rx * Rz).
    const float r02 = 2 * (x * z + w * y);
    const float r10 = 2 * (x * y + w * z);
    const float r11 = 1 - 2 * (x * x + z * z);
    const float r12 = 2 * (y * z - w * x);
    const float r22 = 1 - 2 * (x * x + y * y);
    const float sinX = std::clamp(-r12, -1.0f, 1.0f);
    Vector3 angles;
    // atan2 keeps its precision near straight up or down, where asin loses it.
    angles.x = std::atan2(sinX, std::sqrt(r02 * r02 + r22 * r22)) * kRadToDeg;
    if (std::fabs(sinX) < 0.9999f) {
        angles.y = std::atan2(r02, r22) * kRadToDeg;
        angles.z = std::atan2(r10, r11) * kRadToDeg;
    } else {
        // Looking straight up or down: y and z turn about the same axis; all goes to y.
        const float r00 = 1 - 2 * (y * y + z * z);
        const float r20 = 2 * (x * z - w * y);
        angles.y = std::atan2(-r20, r00) * kRadToDeg;
        angles.z = 0;
    }
    return {Wrap360(angles.x), Wrap360(angles.y), Wrap360(angles.z)};
}

}  // namespace engine
