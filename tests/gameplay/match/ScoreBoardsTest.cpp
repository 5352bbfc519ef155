// The score boards shown and hidden by the frame: boards that were killed
// and swept meanwhile are passed over, the others follow.
#include "gameplay/match/Arena.h"
#include "graphics/Sprite.h"
#include "tests/objects/ObjectTestHelpers.h"

namespace {

TEST_F(ObjectsTest, ScoreBoardsThatAreGoneArePassedOver)
{
    ScoreBoardObjects.clear();
    GameObject* kept = MakeObject("scoreback1");
    kept->AddComponent(new Sprite());
    GameObject* doomed = MakeObject("scoreback2");
    doomed->AddComponent(new Sprite());
    GameObject* bare = MakeObject("scoreback3");  // no Sprite: nothing to show
    for (GameObject* board : {kept, doomed, bare})
        ScoreBoardObjects.emplace_back(board);

    doomed->alive = false;
    GetObjectManager().DestroyDeadObjects();
    SetScoreBoardsVisible(false);
    EXPECT_FALSE(kept->GetComponent<Sprite>()->visibility);
    SetScoreBoardsVisible(true);
    EXPECT_TRUE(kept->GetComponent<Sprite>()->visibility);
    EXPECT_EQ(ScoreBoardObjects.size(), 3u);
    ScoreBoardObjects.clear();
}

}  // namespace
