// Quaternion: r (real), i, j, k floats, identity (1,0,0,0); ToMatrix() rotation; Serialize/Deserialize as a "Vec3"
// block ("r_".."k_").
#pragma once

#include "core/Matrix33.h"

class Writer;
class Reader;

struct Quaternion {
    float r = 1.0f;
    float i = 0.0f;
    float j = 0.0f;
    float k = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float r_, float i_, float j_, float k_) : r(r_), i(i_), j(j_), k(k_) {}

    // The rotation as a row-major matrix, used without normalising:
    //   1-2j²-2k²   2ij-2rk     2ik+2rj
    //   2ij+2rk     1-2i²-2k²   2jk-2ri
    //   2ik-2rj     2jk+2ri     1-2i²-2j²
    Matrix33 ToMatrix() const
    {
        Matrix33 result;
        float* m = result.m;
        m[0] = 1.0f - 2.0f * j * j - 2.0f * k * k;
        m[1] = 2.0f * i * j - 2.0f * r * k;
        m[2] = 2.0f * i * k + 2.0f * r * j;
        m[3] = 2.0f * i * j + 2.0f * r * k;
        m[4] = 1.0f - 2.0f * i * i - 2.0f * k * k;
        m[5] = 2.0f * j * k - 2.0f * r * i;
        m[6] = 2.0f * i * k - 2.0f * r * j;
        m[7] = 2.0f * j * k + 2.0f * r * i;
        m[8] = 1.0f - 2.0f * i * i - 2.0f * j * j;
        return result;
    }

    // Block headed "Vec3" (sic, as saved files have it) with "r_", "i_", "j_", "k_".
    void Serialize(Writer& writer) const;
    // Header, four floats in order, closing line.
    void Deserialize(Reader& reader);
};

inline bool operator==(const Quaternion& a, const Quaternion& b)
{
    return a.r == b.r && a.i == b.i && a.j == b.j && a.k == b.k;
}
