// The player's collision sounds.
#include "gameplay/players/PlayPlayerAudioScript.h"

#include "audio/Audio.h"
#include "gameplay/players/PlayerIdentity.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "physics/Contact.h"
#include "physics/RigidBody.h"

#include <string>
#include <vector>

namespace {

// Comparing through std::string matches the characters, not the pointers; the match is exact,
// including case.
bool IsAnyOf(const std::string& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

}  // namespace

// The rows are tested independently, but no name fits two of them, so the result holds one id or
// none. "P2" gives only the player collision sound, "chain3" only the chain hit, and an unlisted
// name an empty list. A name added to a second row would make both sounds play.
std::vector<int> PlayerContactSounds(const std::string& name)
{
    std::vector<int> sounds;
    if (IsPlayerName(name))
        sounds.push_back(PlayerCollisionSoundId);
    if (name == "barnicle")
        sounds.push_back(BarnacleSoundId);
    if (name == "whale")
        sounds.push_back(WhaleLaughSoundId);
    if (IsAnyOf(name, {"fish1", "Nameless"}))
        sounds.push_back(FishLargeSoundId);
    if (name == "fish2")
        sounds.push_back(FishSmallSoundId);
    if (IsAnyOf(name, {"chain1", "chain2", "chain3", "chain4"}))
        sounds.push_back(ChainHitSoundId);
    if (name == "goldfish")
        sounds.push_back(GoldenFishSoundId);
    return sounds;
}

void PlayPlayerAudioScript::OnCollision(VornPhysics::Contact& contact)
{
    // A bodiless collider has no name: nothing to sound.
    if (contact.bodyB == nullptr || contact.bodyB->owner == nullptr)
        return;
    // Only body B is looked at, so the sound depends on the other object just when the player is
    // body A.
    for (const int sound : PlayerContactSounds(contact.bodyB->owner->name))
        PlaySound(sound, SoundKindEffect);
}

void PlayPlayerAudioScript::DescribeFields(FieldList& fields)
{
    fields.Group("PlayPlayerAudioScript");
}

Script* CreatePlayPlayerAudioScript()
{
    return new PlayPlayerAudioScript();
}
