// The camera object's two scripts: CameraCenterer eases the view towards the
// action; ScreenShake jolts it for a moment after a hard hit. Both add to the
// camera's one-frame offset, which the Camera applies in the same update.
//
// API:
//   class CameraCenterer : Script (key "CameraCenterer")
//     Vec3 smoothedOffset
//     Update(dt)   target from the mean player and other positions, clamped to 0.1, eased by 1/10
//   class ScreenShake : Script (key "InsertName")
//     static void Start(Vec3 direction, float magnitude, float decay, float duration)
//     static void ResetShake()            idle, all zero (tests)
//     static bool IsActive(); static Vec3 Direction();
//     static float Magnitude(), Decay(), TimeLeft()   the shake under way (read only)
//     Update(dt)   while active, unpaused and dt != 0: one random displacement along the direction
//   Script* CreateCameraCenterer(); Script* CreateScreenShake()
//   void AddCameraScripts(GameObject& cameraObject)   CameraCenterer, then ScreenShake
#pragma once

#include "core/Vec3.h"
#include "objects/Script.h"

class CameraCenterer : public Script {
public:
    static constexpr const char* Key = "CameraCenterer";

    void Update(float dt) override;
    const char* GetName() const override { return Key; }

    Vec3 smoothedOffset;
};

class ScreenShake : public Script {
public:
    static constexpr const char* Key = "InsertName";

    static void Start(Vec3 direction, float magnitude, float decay, float duration);
    static void ResetShake();

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    static bool IsActive();
    static Vec3 Direction();
    static float Magnitude();
    static float Decay();
    static float TimeLeft();
};

Script* CreateCameraCenterer();
Script* CreateScreenShake();
void AddCameraScripts(GameObject& cameraObject);
