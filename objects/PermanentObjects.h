// The mouse and camera objects are built bare by the ObjectManager (the
// camera's Transform at (0, 0, 19) and an empty ScriptBox); the subsystems
// that own their parts add them here, so objects/ never needs physics,
// graphics or menus code.
//
// API:
//   enum class PermanentPart { MouseBody, MousePicker, CameraView, CameraScripts }
//       MouseBody      physics: AttachPhysics sphere, then a ghost point collider
//       MousePicker    menus: the MouseComponent
//       CameraView     graphics: the Camera
//       CameraScripts  graphics: CameraCenterer, then ScreenShake, added to the
//                      camera object's ScriptBox with AddScript
//   using PermanentPartBuilder = void (*)(GameObject& object);
//   void SetPermanentPartBuilder(PermanentPart, PermanentPartBuilder)
//       call from your Register...Types(); a later call replaces the builder
//   void BuildPermanentObjects()
//       runs the builders once, always in the enum order above, whatever order
//       they were registered in; later calls do nothing
//   bool PermanentObjectsBuilt()
//   void ApplyPermanentParts(GameObject& mouse, GameObject& camera)
//       the builders, in enum order, on the given objects (no run-once guard)
#pragma once

#include <cstdint>

class GameObject;

enum class PermanentPart : uint8_t {
    MouseBody = 0,
    MousePicker,
    CameraView,
    CameraScripts,
};

using PermanentPartBuilder = void (*)(GameObject& object);

void SetPermanentPartBuilder(PermanentPart part, PermanentPartBuilder builder);
void BuildPermanentObjects();
bool PermanentObjectsBuilt();
void ApplyPermanentParts(GameObject& mouse, GameObject& camera);
