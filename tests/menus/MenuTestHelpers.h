// Shared set-up for the menu tests: the game's data folder as working
// directory, registered types, the sounds loaded, an empty object list and no
// menu open; key presses fed to the menu input one frame at a time.
#pragma once

#include <gtest/gtest.h>

#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Input.h"
#include "core/Serializer.h"
#include "game/Registration.h"
#include "graphics/Sprite.h"
#include "menus/MenuSystem.h"
#include "menus/Menus.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ObjectRef.h"
#include "objects/Transform.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include <initializer_list>
#include <string>

namespace MenuTest {

inline void ClearObjectList()
{
    ObjectManager& manager = GetObjectManager();
    manager.KillEveryObject();
    manager.DestroyDeadObjects();
}

inline int Voices()
{
    int count = -1;
    GetAudioState().system.GetVoiceCount(&count);
    return count;
}

// One frame of key input: the keys go down, the menu input runs, the keys go up.
inline void Press(std::initializer_list<int32_t> keys)
{
    Input::Update();
    for (int32_t key : keys)
        Input::SetKeyState(key, true);
    UpdateMenuInput();
    Input::Update();
    for (int32_t key : keys)
        Input::SetKeyState(key, false);
}

inline GameObject* ObjectOf(const ObjectRef& ref)
{
    return ref.Get();
}

inline Sprite* SpriteOf(const ObjectRef& ref)
{
    GameObject* object = ObjectOf(ref);
    return object != nullptr ? object->GetComponent<Sprite>() : nullptr;
}

inline Vec3 PositionOf(const ObjectRef& ref)
{
    return ObjectOf(ref)->GetComponent<Transform>()->position;
}

inline Menu* Current()
{
    return GetMenuManager().current;
}

inline std::string SelectedImage()
{
    Menu* menu = Current();
    return SpriteOf(menu->buttons[menu->selected]->object)->texturePath;
}

class Fixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(chdir(BRINEWHIRL_DATA_DIR), 0);
        // No sound device: playbacks then last until the sound layer's clock
        // moves, which these tests never do, so voice counts are exact.
        setenv("SDL_AUDIODRIVER", "none", 1);
        InitObjectSystem();
    }

    void SetUp() override
    {
        Reset();
        RestartSound();
    }
    void TearDown() override { Reset(); }

    // A fresh sound system with every sound loaded: the playbacks of earlier
    // tests would otherwise keep their voices and fill each sound's limit.
    static void RestartSound()
    {
        ResetAudioForTests();
        AudioInit();
        RegisterSoundEvents();
    }

    static void Reset()
    {
        ASSERT_EQ(chdir(BRINEWHIRL_DATA_DIR), 0);
        TextFileCache::Clear();
        ResetMenuSystem();
        ClearPauseReasons();
        ClearObjectList();
        Input::Update();
        Input::Update();
    }
};

}  // namespace MenuTest
