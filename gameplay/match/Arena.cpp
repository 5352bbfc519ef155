// Starting and restarting a game, building the arena and the demonstration toggle.
#include "gameplay/match/Arena.h"

#include "core/PlayerCount.h"
#include "gameplay/match/GameTimer.h"
#include "gameplay/match/SlowMotion.h"
#include "gameplay/scoring/ScoreScript.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteText.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/WobblyPuller.h"

namespace {

// Starts a game by closing the menus, stopping slow motion, killing the listed objects and then
// building the arena and loading the first level on top. RestartGame wraps that and sets the
// started flag, and ToggleDemoMode restarts only when switching on. BuildArena fills the shared
// score board list and creates texts, players and clock from tables indexed by player. The menus
// are reached through this hook, which may stay null.
CloseAllMenusHook CloseMenus = nullptr;

void CloseAllMenus()
{
    if (CloseMenus != nullptr)
        CloseMenus();
}

// The manager creates and lists the object; the returned pointer is for setting it up. The list is
// marked for sorting because it is about to change.
GameObject* CreateListedObject()
{
    ObjectManager& objects = GetObjectManager();
    objects.MarkNeedsSort();
    return objects.GetObject(objects.CreateObject());
}

struct ScoreTextPlace {
    const char* label;
    Vec3 position;
};

// The row number is the player index. It must match the order of ScoreTextNames and Players,
// because BuildArena uses one index for all three.
const ScoreTextPlace ScoreTexts[MaxPlayers] = {
    {"Red Score", Vec3(-16.0f, 5.0f, 0.0f)},
    {"White Score", Vec3(16.0f, 5.0f, 0.0f)},
    {"Blue Score", Vec3(-16.0f, -5.0f, 0.0f)},
    {"Yellow Score", Vec3(16.0f, -5.0f, 0.0f)},
};

struct PlayerPlace {
    const char* name;
    const char* meterName;
    const char* image;
    Vec3 position;
};

// The names here link a player to its meter: CreatePlayer gives the meter's name to the controller
// and the player's name to the meter's script. Keep them distinct.
const PlayerPlace Players[MaxPlayers] = {
    {"Player1", "P1Force", "rp.png", Vec3(-2.0f, 2.0f, 0.0f)},
    {"Player2", "P2Force", "wp.png", Vec3(2.0f, 2.0f, 0.0f)},
    {"Player3", "P3Force", "bp.png", Vec3(-2.0f, -2.0f, 0.0f)},
    {"Player4", "P4Force", "gp.png", Vec3(2.0f, -2.0f, 0.0f)},
};

void CreateScoreText(int index)
{
    GameObject* text = CreateListedObject();
    text->name = ScoreTextNames[index];
    text->Core = true;
    Transform* transform = text->GetComponent<Transform>();
    // The puller is registered under the player's index and works on this text's transform, so
    // ScorePuller with that index belongs to this text.
    SetScorePuller(index, new VornPhysics::WobblyPuller(transform, 2.0f, 1.25f, 0.5f));
    transform->graphicsScale = Vec3(0.01f, 0.01f, 0.0f);
    transform->position = ScoreTexts[index].position;
    auto* box = text->AddComponent(new ScriptBox());
    box->AddScript(new ScoreScript(ScoreTexts[index].label));
    text->AddComponent(new SpriteText());
}

void CreateMatchClock()
{
    GameObject* clock = CreateListedObject();
    // GameTimer reads this position when it builds its pie, so it is also the centre of the
    // wedges.
    clock->GetComponent<Transform>()->position = Vec3(0.0f, 10.0f, 0.0f);
    auto* box = clock->AddComponent(new ScriptBox());
    clock->Core = true;
    box->AddScript(new GameTimer());
}

// A scenery file of the arena: the Core objects it gives are the arena's,
// which no level save writes, not a level's own.
std::vector<GameObject*> LoadArenaFile(const char* fileName)
{
    std::vector<GameObject*> objects = LoadLevel(fileName);
    for (GameObject* object : objects)
        object->coreFromLevelFile = false;
    return objects;
}

}  // namespace

void SetCloseAllMenusHook(CloseAllMenusHook hook)
{
    CloseMenus = hook;
}

void BuildArena()
{
    LoadArenaFile("core");
    // Set after loading, so these objects are Core whatever their file says.
    for (GameObject* object : LoadArenaFile("bubblegens"))
        object->Core = true;
    LoadArenaFile("floor");
    // Empties the list first, so boards of an earlier arena are not listed while the new ones
    // load.
    SetScoreBoards({});
    std::vector<ObjectRef> boards;
    for (GameObject* object : LoadArenaFile("scorebacks"))
        boards.emplace_back(object);
    SetScoreBoards(std::move(boards));

    // All score texts exist before the first player, which is handed the name of its text.
    for (int i = 0; i < MaxPlayers; ++i)
        CreateScoreText(i);
    for (int i = 0; i < MaxPlayers; ++i)
        CreatePlayer(i, Players[i].name, Players[i].meterName, Players[i].image, ScoreTextNames[i],
                     Players[i].position);
    // The clock does not count yet: it waits until an object named "segmentmanager" exists.
    CreateMatchClock();
}

void StartGame()
{
    // The new game is the game's own, whoever asked for it (a dying title, a
    // menu button): its objects come alive and from no level file.
    const ActorScope game{ActorScope::TheGame{}};
    CloseAllMenus();
    // A slow motion left running by the last game would start this one frozen.
    StopSlowMotion();
    // Must come before BuildArena, which adds to whatever is there and would otherwise leave two
    // arenas.
    GetObjectManager().KillEveryObject();
    BuildArena();
    LoadLevel("level1");
    // The background is not in the object list, so it outlives the kill above and only needs its
    // picture set again.
    if (GameObject* background = BackgroundObject())
        if (Sprite* sprite = background->GetComponent<Sprite>())
            sprite->SetTexture("background.png");
}

void RestartGame()
{
    GetObjectManager().KillEveryObject();
    StartGame();
    // StartGame leaves this flag alone, so a game begun by calling it directly does not change
    // GameStarted.
    SetGameStarted(true);
    CloseAllMenus();
}

void ToggleDemoMode()
{
    if (!DemoModeOn()) {
        // Set before the restart, so code that asks for the mode while the new arena is built
        // already sees it on. Switching off leaves the running match as it is.
        SetDemoMode(true);
        RestartGame();
    } else {
        SetDemoMode(false);
    }
}
