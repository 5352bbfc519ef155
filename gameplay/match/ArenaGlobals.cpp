// The arena's state: the background object, the score boards and whether a
// game was started.
#include "gameplay/match/Arena.h"

#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

#include <algorithm>
#include <utility>

namespace {

struct ArenaState {
    GameObject* background = nullptr;
    std::vector<ObjectRef> scoreBoards;
    bool gameStarted = false;
};

ArenaState& State()
{
    static ArenaState state;
    return state;
}

}  // namespace

GameObject* BackgroundObject()
{
    return State().background;
}

const std::vector<ObjectRef>& ScoreBoards()
{
    return State().scoreBoards;
}

void SetScoreBoards(std::vector<ObjectRef> boards)
{
    State().scoreBoards = std::move(boards);
}

void ForgetGoneScoreBoards()
{
    std::erase_if(State().scoreBoards, [](const ObjectRef& board) { return board.GetLive() == nullptr; });
}

bool GameStarted()
{
    return State().gameStarted;
}

void SetGameStarted(bool started)
{
    State().gameStarted = started;
}

void ResetArenaState()
{
    GameObject* background = State().background;
    State() = ArenaState{};
    State().background = background;
}

void SetScoreBoardsVisible(bool visible)
{
    // Boards killed elsewhere (the win screen, the editor) are passed over.
    for (const ObjectRef& board : State().scoreBoards)
        if (GameObject* object = board.Get())
            if (Sprite* sprite = object->GetComponent<Sprite>())
                sprite->visibility = visible;
}

void CreateBackground()
{
    if (State().background != nullptr)
        return;
    // Outside the object list: no id, never updated, drawn first by the frame.
    auto* background = new GameObject();
    background->name = "background";
    background->Core = true;
    background->AddComponent(new Sprite());
    Transform* transform = background->GetComponent<Transform>();
    transform->graphicsScale = Vec3(50.0f, 50.0f, 0.0f);
    transform->position = Vec3(0.0f, 0.0f, -5.0f);
    // Never updated later: its matrix is built once here.
    transform->Update(0.0f);
    State().background = background;
}
