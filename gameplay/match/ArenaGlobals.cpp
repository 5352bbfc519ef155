// The arena's globals, the background object and the score boards' visibility.
#include "gameplay/match/Arena.h"

#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

GameObject* BackgroundObject = nullptr;
std::vector<ObjectRef> ScoreBoardObjects;
bool GameStarted = false;

void SetScoreBoardsVisible(bool visible)
{
    // Boards killed elsewhere (the win screen, the editor) are passed over.
    for (const ObjectRef& board : ScoreBoardObjects)
        if (GameObject* object = board.Get())
            if (Sprite* sprite = object->GetComponent<Sprite>())
                sprite->visibility = visible;
}

void CreateBackground()
{
    if (BackgroundObject != nullptr)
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
    BackgroundObject = background;
}
