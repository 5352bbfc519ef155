// Outfitting the mouse and camera objects with the parts other subsystems own.
#include "objects/PermanentObjects.h"

#include <array>

#include "objects/GameObject.h"
#include "objects/ObjectManager.h"

namespace {

constexpr size_t PartCount = 4;

struct PermanentState {
    std::array<PermanentPartBuilder, PartCount> builders{};
    bool built = false;
};

PermanentState& State()
{
    static PermanentState state;
    return state;
}

}  // namespace

void SetPermanentPartBuilder(PermanentPart part, PermanentPartBuilder builder)
{
    const size_t index = static_cast<size_t>(part);
    if (index < PartCount) {
        State().builders[index] = builder;
    }
}

void BuildPermanentObjects()
{
    PermanentState& state = State();
    if (state.built) {
        return;
    }
    state.built = true;
    ObjectManager& manager = GetObjectManager();
    GameObject* targets[PartCount] = {
        manager.GetMouseObject(),   // MouseBody
        manager.GetMouseObject(),   // MousePicker
        manager.GetCameraObject(),  // CameraView
        manager.GetCameraObject(),  // CameraScripts
    };
    for (size_t index = 0; index < PartCount; ++index) {
        if (state.builders[index] != nullptr) {
            state.builders[index](*targets[index]);
        }
    }
}

bool PermanentObjectsBuilt()
{
    return State().built;
}
