// The player controller: driver, aim, facing, keyboard hops, charge and force
// launches, and the player's side of the force messages.
#include "gameplay/players/CharacterController.h"

#include "audio/Audio.h"
#include "core/Gamepad.h"
#include "core/Input.h"
#include "core/PlayerCount.h"
#include "core/Random.h"
#include "gameplay/players/DemoMode.h"
#include "gameplay/players/ForceMessages.h"
#include "gameplay/players/PlayerIdentity.h"
#include "graphics/Sprite.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/Message.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace {

// The player objects by index, each set by its controller.
struct PlayerSlots {
    std::array<ObjectRef, MaxPlayers> objects;
};

PlayerSlots Players;

constexpr float Pi = 3.14159265f;
// The octopus picture's head sits 140 degrees round from the aim.
constexpr float FacingTurn = 2.4434612f;
// A quarter of full stick, squared, so that it compares with LengthSquared without a root.
constexpr float RestAimSquared = 0.0625f;
constexpr float TriggerScale = 30767.0f;
constexpr float TriggerThreshold = 0.5f;
constexpr float HopSpeed = 3.0f;
constexpr int ReleaseSoundId = 14;

// Uses half the angle, as a rotation quaternion requires, with the scalar part first.
Quaternion RotationAboutZ(float angle)
{
    return Quaternion(std::cos(angle * 0.5f), 0.0f, 0.0f, std::sin(angle * 0.5f));
}

// Gives null both for a reference with no object and for an object without a Transform.
Transform* TransformOf(const ObjectRef& ref)
{
    GameObject* object = ref.Get();
    return object != nullptr ? object->GetComponent<Transform>() : nullptr;
}

GameObject* CreateIndicator(const char* texture, int32_t player)
{
    ObjectManager& objects = GetObjectManager();
    GameObject* object = objects.GetObject(objects.CreateObject());
    Sprite* sprite = object->AddComponent(new Sprite());
    sprite->SetTexture(texture);
    PlayerTint(player, sprite->r, sprite->g, sprite->b);
    sprite->a = std::clamp(sprite->a, 0.0f, 1.0f);
    return object;
}

}  // namespace

// An index outside the players gives null instead of reading past the array.
GameObject* PlayerObject(int32_t index)
{
    return IsPlayerIndex(index) ? Players.objects[index].Get() : nullptr;
}

const std::array<ObjectRef, MaxPlayers>& PlayerObjectRefs()
{
    return Players.objects;
}

void ResetPlayerObjects()
{
    Players = PlayerSlots{};
}

CharacterController::CharacterController(std::string currencyId, std::string scoreId, int32_t controller, bool autoPlay)
    : ScoreID(std::move(scoreId)),
      CurrencyID(std::move(currencyId)),
      AutoPlay(autoPlay),
      Controller(controller)
{}

CharacterController::~CharacterController()
{
    // Controller indexes the player slots and pads, so a number that names no player must not get
    // further.
    if (!HasValidController())
        return;
    // A charge cut short by the player going (a restart with the trigger held) must not keep sounding.
    if (Charging())
        StopChargeSound(Controller);
    KillIndicators();
    ObjectRef& slot = Players.objects[Controller];
    // Clears the slot only while it still names this owner; another controller may have registered
    // its own object there since.
    if (owner != nullptr && slot.IsSet() && slot.Id() == owner->id)
        slot.Clear();
}

// Called from the first Update, not the constructor, because it needs the owner and looks up
// another object by name. It runs once: the flag is set before the early return, so a failed start
// is not tried again.
void CharacterController::Initialize()
{
    initialized = true;
    // A controller number from a file that names no player stays inert.
    if (!HasValidController() || owner == nullptr)
        return;
    Players.objects[Controller].Set(owner);
    keyboardEnabled = Controller == 0;
    scoreObject.Set(GetObjectManager().FindObjectByName(ScoreID));
    if (Charge) {
        // In charge mode the meter is told so; otherwise the current force is asked for, and the
        // ReturnForce answer arrives in OnMessage.
        SendForceMessage(CurrencyID, ForceMessage::SetCharge);
    } else {
        SendForceMessage(CurrencyID, ForceMessage::RequestForce, ForceRequest{Controller});
    }
    aim.x = 1.0f;
    // Gives the aim a direction, to the right, before the stick has been moved.
    lastAim.x = 1.0f;
    SetFacing(-FacingTurn);
}

void CharacterController::SetFacing(float angle)
{
    owner->GetComponent<Transform>()->orientation = RotationAboutZ(angle);
}

// Settles the driver first, then the aim, then the lock, and last hands over to one way of
// launching. The aim is rebuilt from the stick or lastAim at each call past the checks, so the
// scaling done to it further on does not build up.
void CharacterController::Update(float dt)
{
    if (!initialized)
        Initialize();
    if (!HasValidController() || owner == nullptr)
        return;

    const Gamepad& pad = Gamepads()[Controller];
    // Worked out anew here, which overrides the saved or constructed value. Without a pad, players
    // other than the first go to the computer; the first does so only in demo mode and otherwise
    // keeps the keyboard.
    AutoPlay = !pad.HasController() && (Controller != 0 || DemoModeOn());
    // A pad unplugged mid-charge hands over to the computer, which never releases.
    if (AutoPlay && Charging())
        DropCharge();

    ToggleCheats();

    const StickValue stick = pad.LeftStick();
    aim.x = stick.x;
    aim.y = stick.y;
    // A stick at (0.2, 0.1) gives 0.05 and counts as at rest, so the last aim holds; (0.3, 0)
    // gives 0.09 and replaces it.
    if (aim.LengthSquared() > RestAimSquared)
        lastAim = aim;
    else
        aim = lastAim;

    if (noLock)
        inputLocked = false;
    if (inputLocked) {
        // A lock in mid-charge drops the charge without launching.
        DropCharge();
        return;
    }

    SetFacing(std::atan2(aim.y, aim.x) + Pi - FacingTurn);

    if (AutoPlay) {
        RunComputer(dt);
        return;
    }
    // Set when a reset is asked for and cleared by FinishedReset; until then keyboard and trigger
    // do nothing. The computer has already branched off above and is not held up.
    if (resetting)
        return;
    if (keyboardEnabled)
        RunKeyboard();
    if (Charge)
        RunCharge();
    else
        RunForceMode();
}

// Called before the lock is tested, so these keys work for a locked player too, and switching
// noLock on frees the player in the same update.
void CharacterController::ToggleCheats()
{
    const bool shift = Input::IsKeyDown("shift");
    if (Controller == 0 && shift && Input::IsLetterTriggered("i"))
        infiniteForce = !infiniteForce;
    if (Controller == 1 && Input::IsKeyDown("rshift") && Input::IsLetterTriggered("i"))
        infiniteForce = !infiniteForce;
    if (Controller == 0 && shift && Input::IsLetterTriggered("g"))
        noLock = !noLock;
}

// Ends the objects and clears the references, so calling it again with nothing shown has no
// effect.
void CharacterController::KillIndicators()
{
    for (ObjectRef* indicator : {&chargeBox, &chargeTriangle}) {
        if (GameObject* object = indicator->Get())
            object->alive = false;
        indicator->Clear();
    }
}

void CharacterController::DropCharge()
{
    if (Charging())
        StopChargeSound(Controller);
    // In force mode a cleared latch means the trigger must be let go before the next shot.
    triggerLatch = false;
    KillIndicators();
}

// Launches whenever the timer has fallen below zero, then draws a new wait.
void CharacterController::RunComputer(float dt)
{
    if (aiTimer < 0.0f) {
        // Drawn into separate variables because C++ does not fix the order in which call arguments
        // are evaluated.
        const int r1 = Random();
        const int r2 = Random();
        // Turns a draw into a speed along the axis: 0 gives -8 and 16383 gives 0.
        Launch(Vec3((static_cast<float>(r1) / 16383.0f - 1.0f) * 8.0f,
                    (static_cast<float>(r2) / 16383.0f - 1.0f) * 8.0f, 0.0f));
        const int r3 = Random();
        // The wait is at least half a second; a draw of 10922 makes it 1.5.
        aiTimer = static_cast<float>(r3) / 10922.0f + 0.5f;
    }
    aiTimer -= dt;
}

void CharacterController::RunKeyboard()
{
    struct Hop {
        bool fired;
        Vec3 vector;
        float angle;
    };
    // A negative force counts as none: no hop, and never a backward one.
    const float available = std::max(force, 0.0f);
    if (available != 0.0f) {
        const Hop hops[4] = {
            {Input::IsLetterTriggered("w") || Input::IsKeyTriggered("arrowkeyup"), Vec3(0.0f, HopSpeed, 0.0f),
             Pi * 0.5f},
            {Input::IsLetterTriggered("s") || Input::IsKeyDown("arrowkeydown"), Vec3(0.0f, -HopSpeed, 0.0f), Pi * 1.5f},
            {Input::IsLetterTriggered("a") || Input::IsKeyTriggered("arrowkeyleft"), Vec3(-HopSpeed, 0.0f, 0.0f), Pi},
            {Input::IsLetterTriggered("d") || Input::IsKeyTriggered("arrowkeyright"), Vec3(HopSpeed, 0.0f, 0.0f), 0.0f},
        };
        Vec3 velocity;
        int count = 0;
        float angleSum = 0.0f;
        for (const Hop& hop : hops) {
            if (hop.fired) {
                velocity += hop.vector;
                angleSum += hop.angle;
                ++count;
            }
        }
        const float length = velocity.Length();
        // Up and right together give (3, 3), length 4.24. With a force of 2 this is scaled to
        // about (1.41, 1.41), and the force is used up.
        if (!infiniteForce && length > available) {
            if (length > 0.0f)
                velocity *= available / length;
            force = 0.0f;
        }
        // This facing has no half turn; the next update sets the stick's again.
        if (count > 0)
            SetFacing(angleSum / static_cast<float>(count) - FacingTurn);
        // Opposite keys cancel to zero; skipping the launch then leaves the body's present
        // velocity alone.
        if (!(velocity == Vec3()))
            Launch(velocity);
    }
    // Stands outside the force test, so a player with no force left can still ask for a reset.
    if (Input::IsLetterTriggered("r")) {
        SendForceMessage(CurrencyID, ForceMessage::ResetForce);
        resetting = true;
    }
}

float CharacterController::TriggerValue() const
{
    return static_cast<float>(Gamepads()[Controller].axes[Gamepad::RightTrigger]) / TriggerScale;
}

// The latch remembers that a charge is running: the first update above the threshold starts it,
// and the first one at or below it releases it.
void CharacterController::RunCharge()
{
    if (TriggerValue() > TriggerThreshold) {
        if (!triggerLatch)
            StartCharge();
        // Repeated at each update of the charge, since the player, the aim and the force can all
        // have changed.
        PlaceIndicators();
    } else if (triggerLatch) {
        ReleaseCharge();
    }
}

void CharacterController::StartCharge()
{
    StartChargeSound(Controller);
    chargeBox.Set(CreateIndicator("BlueBox.png", Controller));
    chargeTriangle.Set(CreateIndicator("bluetriangle.png", Controller));
    SendForceMessage(CurrencyID, ForceMessage::StartCharge);
    // The bar starts empty and grows as CurrForce messages bring in the meter's value.
    force = 0.0f;
    triggerLatch = true;
}

void CharacterController::PlaceIndicators()
{
    const float angle = std::atan2(aim.y, aim.x);
    const float length = aim.Length();
    // A zero aim is left as it is, which avoids dividing by zero.
    if (length > 0.0f)
        aim = Vec3(aim.x / length, aim.y / length, aim.z / length);
    const Vec3 player = owner->GetComponent<Transform>()->position;
    if (Transform* bar = TransformOf(chargeBox)) {
        bar->orientation = RotationAboutZ(angle);
        // The bar is centred half its length out, so that it begins at the player. With force 4
        // the centre is 1 away, the length scale is 2 and the tip sits at 2.1, just beyond the
        // end.
        bar->position = player + aim * (force * 0.25f);
        bar->position.z -= 0.002f;
        bar->graphicsScale = Vec3(force * 0.5f, 0.5f, 0.0f);
    }
    if (Transform* tip = TransformOf(chargeTriangle)) {
        tip->orientation = RotationAboutZ(angle - Pi * 0.5f);
        const float reach = force * 0.5f + 0.1f;
        tip->position = Vec3(player.x + aim.x * reach, player.y + aim.y * reach, -0.1f);
    }
}

void CharacterController::ReleaseCharge()
{
    StopChargeSound(Controller);
    PlaySound(ReleaseSoundId, SoundKindEffect);
    KillIndicators();
    // The meter answers with "FireEvent", which launches (OnMessage).
    SendForceMessage(CurrencyID, ForceMessage::Launch);
    triggerLatch = false;
}

// Here the latch means ready to fire, unlike in charge mode: letting the trigger go sets it and a
// shot clears it, so holding the trigger fires once.
void CharacterController::RunForceMode()
{
    const float trigger = TriggerValue();
    if (trigger > TriggerThreshold && triggerLatch) {
        const float available = std::max(force, 0.0f);
        const float length = aim.Length();
        // An aim of length 1 with a force of 0.4 is shortened to 0.4 and empties the force; with a
        // force of 3 it stays whole and leaves 2.
        if (length > available) {
            if (length > 0.0f)
                aim *= available / length;
            force = 0.0f;
        } else {
            force -= length;
        }
        if (!(aim == Vec3()))
            Launch(aim);
        triggerLatch = false;
    } else if (trigger > TriggerThreshold) {
        // Reached with the trigger still held after a shot; A then asks for a reset.
        if (Gamepads()[Controller].IsDown(Gamepad::A)) {
            SendForceMessage(CurrencyID, ForceMessage::ResetForce);
            resetting = true;
        }
    } else {
        triggerLatch = true;
    }
}

void CharacterController::Launch(const Vec3& velocity)
{
    if (owner == nullptr)
        return;
    VornPhysics::RigidBody* body = owner->GetComponent<VornPhysics::RigidBody>();
    if (body == nullptr)
        return;
    // Replaces the velocity instead of adding to it, so a launch cancels the movement before it.
    body->velocity = velocity;
    // The force used is reported in force mode only; in charge mode the launch comes from the
    // meter's own Fire message.
    if (!Charge && !infiniteForce && HasValidController()) {
        SendForceMessage(CurrencyID, ForceMessage::UsedForce, ForceUse{Controller, velocity.Length()});
    }
}

void CharacterController::OnMessage(Message& message)
{
    if (!HasValidController())
        return;
    if (const ForceReport* report = ReadForceMessage(message, ForceMessage::ReturnForce)) {
        // Reports for other players are ignored.
        if (report->team == Controller)
            force = report->force;
    } else if (IsForceMessage(message, ForceMessage::FinishedReset)) {
        // The force is asked for again after a reset, as the value held here is from before it.
        SendForceMessage(CurrencyID, ForceMessage::RequestForce, ForceRequest{Controller});
        resetting = false;
    } else if (const ForceValue* fired = ReadForceMessage(message, ForceMessage::Fire)) {
        // A negative value counts as zero, so the player is not thrown backwards.
        aim *= std::max(fired->value, 0.0f);
        Launch(aim);
    } else if (const ForceValue* value = ReadForceMessage(message, ForceMessage::CurrForce)) {
        force = value->value;
    }
}

// Aim, force, latch and indicators are not saved and start afresh. Controller comes straight from
// the file and may name no player, which is why the methods test HasValidController.
void CharacterController::DescribeFields(FieldList& fields)
{
    fields.String("ScoreID", &ScoreID).SavedOnly();
    fields.String("CurrencyID", &CurrencyID).SavedOnly();
    fields.Bool("AutoPlay", &AutoPlay).SavedOnly();
    fields.Int("Controller", &Controller).SavedOnly();
    fields.Bool("Charge", &Charge).SavedOnly();
}

Script* CreateCharacterController()
{
    // Starting values that the saved fields replace when read; AutoPlay is worked out again at
    // each update in any case.
    return new CharacterController("Errar", "Errar", 0, true);
}
