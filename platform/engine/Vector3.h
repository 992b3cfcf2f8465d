/*
 * A small value type whose arithmetic works per component and returns a new vector, leaving its
 * operands unchanged.
 */
#pragma once
// A 3D vector for transform positions and scales.

namespace orvane {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    // z may be left out: {3, 4} means (3, 4, 0).
    constexpr Vector3(float xValue, float yValue, float zValue = 0) : x(xValue), y(yValue), z(zValue) {}

    static constexpr Vector3 One() { return {1, 1, 1}; }

    constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    // Compares exactly, without tolerance, so rounded results may differ.
    constexpr bool operator==(const Vector3&) const = default;
};

}  // namespace orvane
