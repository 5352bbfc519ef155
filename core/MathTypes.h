// The engine's math value types in one include: Vec3, Quaternion, Matrix33, Matrix34.
#pragma once

#include "core/Matrix33.h"
#include "core/Matrix34.h"
#include "core/Quaternion.h"
#include "core/Vec3.h"
