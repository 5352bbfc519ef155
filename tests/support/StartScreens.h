// Start-up shows the logo screen, whose scripts lead on to the splash, the
// title and a game. A test of an empty scene takes the screens away: the
// loading is finished here, and the screen objects are swept with their
// scripts detached. Deleting a screen script builds the next screen, so the
// detached scripts are kept for the rest of the process in a list that is
// never destroyed, as the object manager keeps the game's objects.
#pragma once

#include "audio/SoundLoader.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"

#include <vector>

inline void RemoveStartScreens()
{
    JoinSoundLoader();
    while (!Graphics::LoadNextResource()) {
    }
    static std::vector<Script*>& kept = *new std::vector<Script*>();
    ObjectManager& objects = GetObjectManager();
    for (GameObject* object : objects.GetObjects()) {
        if (ScriptBox* box = object->GetComponent<ScriptBox>()) {
            kept.insert(kept.end(), box->scripts.begin(), box->scripts.end());
            box->scripts.clear();
        }
        object->alive = false;
    }
    objects.DestroyDeadObjects();
}
