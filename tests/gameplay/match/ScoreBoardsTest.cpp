// The score boards shown and hidden by the frame: boards that were killed
// and swept meanwhile are passed over, the others follow.
#include "gameplay/match/Arena.h"
#include "graphics/Sprite.h"
#include "tests/objects/ObjectTestHelpers.h"

namespace {

TEST_F(ObjectsTest, ScoreBoardsThatAreGoneArePassedOver)
{
    SetScoreBoards({});
    GameObject* kept = MakeObject("scoreback1");
    kept->AddComponent(new Sprite());
    GameObject* doomed = MakeObject("scoreback2");
    doomed->AddComponent(new Sprite());
    GameObject* bare = MakeObject("scoreback3");  // no Sprite: nothing to show
    SetScoreBoards({ObjectRef(kept), ObjectRef(doomed), ObjectRef(bare)});

    doomed->alive = false;
    GetObjectManager().DestroyDeadObjects();
    SetScoreBoardsVisible(false);
    EXPECT_FALSE(kept->GetComponent<Sprite>()->visibility);
    SetScoreBoardsVisible(true);
    EXPECT_TRUE(kept->GetComponent<Sprite>()->visibility);
    EXPECT_EQ(ScoreBoards().size(), 3u);
    SetScoreBoards({});
}

}  // namespace
