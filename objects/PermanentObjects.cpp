// Outfitting the mouse and camera objects with the parts other subsystems own.
#include "objects/PermanentObjects.h"

#include <array>

#include "objects/GameObject.h"
#include "objects/ObjectManager.h"

namespace {

// Must equal the number of PermanentPart values, which index both the builders and the targets
// table.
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

void ApplyPermanentParts(GameObject& mouse, GameObject& camera)
{
    const PermanentState& state = State();
    // Indexed by enum value: 0 and 1 go to the mouse, 2 and 3 to the camera, so CameraView (2)
    // receives the camera object.
    GameObject* targets[PartCount] = {&mouse, &mouse, &camera, &camera};
    for (size_t index = 0; index < PartCount; ++index) {
        if (state.builders[index] != nullptr) {
            state.builders[index](*targets[index]);
        }
    }
}

void BuildPermanentObjects()
{
    PermanentState& state = State();
    if (state.built) {
        return;
    }
    // Set before the builders run, so a builder that calls back here returns at once; one
    // registered after this point is never run from here.
    state.built = true;
    ObjectManager& manager = GetObjectManager();
    ApplyPermanentParts(*manager.GetMouseObject(), *manager.GetCameraObject());
}

bool PermanentObjectsBuilt()
{
    return State().built;
}
