// The mouse picker: the component on the permanent mouse object that keeps it
// at the mouse's world position and turns a left click on an overlapped
// object into an editor selection ("shift" adds to the selection).
//
// API:
//   class MouseComponent : Component (kind MouseComponent)
//     MouseComponent()          clears the picker button bits (core/Mouse.h)
//     Update(dt)                owner's x and y := MouseWorldPosition; z stays
//     OnTrigger(pair)           on a left press this frame: unless "shift" is held,
//                               clear the selection and refresh; then select pair.other.
//                               Each object is picked at most once per press, however
//                               many sub-steps deliver the pair
//   void AddMouseComponent(GameObject&)   builder of the mouse object's picker part
//   struct PickerSelection { clear, refresh, select }   the selection the picker works on;
//   void SetPickerSelection(const PickerSelection&)     the editor installs it (null members
//                                                       do nothing)
#pragma once

#include <cstdint>
#include <vector>

#include "objects/Component.h"

class GameObject;

struct PickerSelection {
    void (*clear)() = nullptr;
    void (*refresh)() = nullptr;
    void (*select)(GameObject* object) = nullptr;
};

void SetPickerSelection(const PickerSelection& selection);

class MouseComponent : public Component {
public:
    static constexpr ComponentType Type = ComponentType::MouseComponent;

    MouseComponent();

    void Update(float dt) override;
    void OnTrigger(TriggerPair& pair) override;

private:
    // Objects picked by the press of this frame; emptied by the frame's Update.
    std::vector<uint32_t> pickedThisPress_;
};

void AddMouseComponent(GameObject& mouse);
