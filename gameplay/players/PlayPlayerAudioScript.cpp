// The player's collision sounds.
#include "gameplay/players/PlayPlayerAudioScript.h"

#include "audio/Audio.h"
#include "gameplay/players/PlayerIdentity.h"
#include "objects/EditorVars.h"
#include "objects/GameObject.h"
#include "physics/Contact.h"
#include "physics/RigidBody.h"

#include <string>

namespace {

bool IsAnyOf(const std::string& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

} // namespace

void PlayPlayerAudioScript::OnCollision(VornPhysics::Contact& contact)
{
    // A bodiless collider has no name: nothing to sound.
    if (contact.bodyB == nullptr || contact.bodyB->owner == nullptr)
        return;
    const std::string& name = contact.bodyB->owner->name;
    if (IsPlayerName(name))
        PlaySound(PlayerCollisionSoundId, SoundKindEffect);
    if (name == "barnicle")
        PlaySound(BarnacleSoundId, SoundKindEffect);
    if (name == "whale")
        PlaySound(WhaleLaughSoundId, SoundKindEffect);
    if (IsAnyOf(name, {"fish1", "Nameless"}))
        PlaySound(FishLargeSoundId, SoundKindEffect);
    if (name == "fish2")
        PlaySound(FishSmallSoundId, SoundKindEffect);
    if (IsAnyOf(name, {"chain1", "chain2", "chain3", "chain4"}))
        PlaySound(ChainHitSoundId, SoundKindEffect);
    if (name == "goldfish")
        PlaySound(GoldenFishSoundId, SoundKindEffect);
}

void PlayPlayerAudioScript::ShowInEditor()
{
    EditorVars::PushGroup("PlayPlayerAudioScript");
    EditorVars::PopGroup();
}

Script* CreatePlayPlayerAudioScript()
{
    return new PlayPlayerAudioScript();
}
