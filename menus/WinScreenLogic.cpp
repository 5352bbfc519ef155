// WinScreenLogic: the timed states of the win screen and the end-menu input.
#include "menus/WinScreenLogic.h"

#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Gamepad.h"
#include "core/Input.h"
#include "core/PlayerCount.h"
#include "gameplay/match/Arena.h"
#include "gameplay/players/CharacterController.h"
#include "gameplay/players/PlayerIdentity.h"
#include "gameplay/scoring/RankedScores.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteText.h"
#include "menus/Menus.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Runs the win screen as a chain of numbered states. Update first does the current state's
// per-frame work, then, once the game clock reaches nextEventTime, RunTimedAction does that
// state's single step, sets the next time and moves the state on. States 0 to 3 lead through the
// fader, the cleared stage with the ranking, the decoration and the closing music; state 4 has no
// timed step and only reads the end-menu input. The end-menu flags live in one static outside the
// script, so they outlast it and its constructor resets them.
struct EndMenuState {
    bool armed = false;
    bool shown = false;
};

EndMenuState& EndMenu()
{
    static EndMenuState state;
    return state;
}

// Each delay is added to the clock at the moment a step runs, so a late frame pushes back all
// later steps. A script made at clock 10.0 has its steps due at 12.0, 12.5, 12.6 and 13.1 at the
// earliest.
constexpr float FirstEventDelay = 2.0f;
constexpr float FadeSeconds = 0.5f;
constexpr float RankingSeconds = 0.1f;
constexpr float NeverAgain = 100000000.0f;
constexpr int ClosingMusicId = 5;

// Shown in the editor; nothing reads it.
int32_t WinScreenName = 7;

// Indexed by rank, the winner first; the length also limits how many players are shown.
constexpr float PictureSizes[4] = {6.0f, 3.0f, 1.5f, 1.0f};
constexpr float FirstColumnX = -10.0f;
constexpr float ColumnStep = 7.0f;
constexpr float ScoreTextY = -9.0f;
constexpr float TextScale = 0.02f;

GameObject* NewObject(Vec3 position, Vec3 scale)
{
    ObjectManager& objects = GetObjectManager();
    objects.MarkNeedsSort();
    GameObject* object = objects.GetObject(objects.CreateObject());
    Transform* transform = object->GetComponent<Transform>();
    transform->SetPosition(position);
    transform->SetGraphicsScale(scale);
    return object;
}

void AddText(Vec3 position, const std::string& text)
{
    GameObject* object = NewObject(position, Vec3(TextScale, TextScale, 0.0f));
    object->AddComponent(new SpriteText())->SetText(text);
}

// The keys belong to no pad, so a key press counts as an accept for whichever pad is passed in.
bool AcceptPressed(const Gamepad& pad)
{
    return Input::IsKeyTriggered("space") || Input::IsLetterTriggered("a") || Input::IsKeyTriggered("enter") ||
           pad.IsNewlyPressed(Gamepad::Start) || pad.IsNewlyPressed(Gamepad::A);
}

}  // namespace

WinScreenLogic::WinScreenLogic() : nextEventTime(GameClock() + FirstEventDelay)
{
    // Loaded again whenever the script is made: no level holds them.
    for (GameObject* object : LoadLevel("finish"))
        object->notSaved = true;
    ResetWinScreen();
}

void WinScreenLogic::Update(float dt)
{
    (void)dt;
    // A restart has killed the win screen: it must not act on the new match.
    if (owner == nullptr || !owner->alive)
        return;

    // Matched to FadeSeconds: with a time step of 1/60 each frame changes alpha by about 0.033,
    // and the 30 frames in 0.5 seconds add up to 1.0, a full fade.
    const float fade = 2.0f * TimeStep();
    // State 2 has no branch here, so the fader keeps its alpha during the short ranking pause.
    if (state == 1) {
        FadeBy(fade);
    } else if (state == 3) {
        FadeBy(-fade);
        // Looked up by name on each frame of state 3, so a score text that turns up during the
        // fade is hidden too.
        for (const char* name : ScoreTextNames) {
            GameObject* text = GetObjectManager().FindObjectByName(name);
            if (SpriteText* sprite = text != nullptr ? text->GetComponent<SpriteText>() : nullptr)
                sprite->active = false;
        }
        SetScoreBoards({});
    } else if (state == 4) {
        EndMenuInput();
    }

    // Comes after the per-frame work, so the frame that ends a fade still adds its share. At most
    // one step runs per call, even if the clock has jumped past several.
    if (state <= 3 && GameClock() >= nextEventTime)
        RunTimedAction();
}

void WinScreenLogic::FadeBy(float amount)
{
    // With no fader object or no Sprite on it the fade is skipped, but the states still advance by
    // the clock.
    GameObject* object = fader.Get();
    if (Sprite* sprite = object != nullptr ? object->GetComponent<Sprite>() : nullptr)
        sprite->a += amount;
}

void WinScreenLogic::RunTimedAction()
{
    switch (state) {
    case 0: {
        const std::vector<GameObject*> loaded = LoadLevel("fader");
        // Only the first loaded object acts as the fader; if nothing loads, the reference stays as
        // it was.
        if (!loaded.empty())
            fader.Set(loaded.front());
        StopCurrentMusic();
        nextEventTime = GameClock() + FadeSeconds;
        break;
    }
    case 1:
        // The clearing has to come before the layout: it kills what is not Core, and the layout
        // does not mark its pictures and texts as Core.
        ClearStage();
        LayoutResults();
        nextEventTime = GameClock() + RankingSeconds;
        break;
    case 2:
        LoadLevel("winscreen");
        PlayWinJingle();
        nextEventTime = GameClock() + FadeSeconds;
        break;
    // Reached in state 3 only, as Update calls this for no state above 3.
    default:
        PlaySound(ClosingMusicId, SoundKindMusic);
        nextEventTime = NeverAgain;
        break;
    }
    ++state;
}

// Kills the players and every object that is not Core, except this object
// and the fader.
void WinScreenLogic::ClearStage()
{
    // Players are killed whether or not they are Core; a slot without a player gives null.
    for (int32_t i = 0; i < MaxPlayers; ++i) {
        if (GameObject* player = PlayerObject(i))
            player->alive = false;
    }
    GameObject* faderObject = fader.Get();
    // Core is borrowed as a "spare this one" mark for the loop below, and the owner gets its
    // former value back afterwards.
    const bool ownCore = owner->Core;
    owner->Core = true;
    if (faderObject != nullptr)
        faderObject->Core = true;
    // Objects are only marked dead here, so the list does not change while it is walked.
    for (GameObject* object : GetObjectManager().GetObjects()) {
        if (!object->Core)
            object->alive = false;
    }
    owner->Core = ownCore;
    if (faderObject != nullptr)
        faderObject->Core = false;

    // Score boards killed here leave the list now, so nothing shows or hides
    // them while they wait for the sweep.
    ForgetGoneScoreBoards();
}

void WinScreenLogic::LayoutResults()
{
    SetGameStarted(false);
    const std::vector<RankedScore> ranking = GetRankedScores();
    // A quaternion takes half the angle: pi / 2 gives a cosine of about 0 and a sine of 1, which
    // turns the picture by 180 degrees about z.
    const float halfTurn = std::numbers::pi_v<float> * 0.5f;
    for (size_t rank = 0; rank < ranking.size() && rank < std::size(PictureSizes); ++rank) {
        // Ranks 0 to 3 land at x = -10, -3, 4 and 11, with each score text one unit further left.
        const float x = FirstColumnX + ColumnStep * static_cast<float>(rank);
        const float size = PictureSizes[rank];
        GameObject* picture = NewObject(Vec3(x, 0.0f, 0.0f), Vec3(size, size, 0.0f));
        picture->AddComponent(new Sprite())->texturePath = PlayerSpriteName(ranking[rank].first);
        Transform* transform = picture->GetComponent<Transform>();
        transform->orientation = Quaternion(std::cos(halfTurn), 0.0f, 0.0f, std::sin(halfTurn));
        transform->Update(0.0f);
        AddText(Vec3(x - 1.0f, ScoreTextY, 0.0f), std::to_string(ranking[rank].second));
    }
    AddText(Vec3(0.0f, -11.0f, 0.0f), "");
}

void WinScreenLogic::EndMenuInput()
{
    for (const Gamepad& pad : Gamepads()) {
        const bool accept = AcceptPressed(pad);
        EndMenuState& endMenu = EndMenu();
        if (endMenu.armed && !endMenu.shown && accept) {
            endMenu.shown = true;
            OpenEndMenu();
        }
        if (!endMenu.armed && accept)
            endMenu.armed = true;
        // Only shown is cleared; armed stays set, so a later accept can open the menu again.
        if (Input::IsKeyTriggered("esc"))
            endMenu.shown = false;
    }
}

void WinScreenLogic::DescribeFields(FieldList& fields)
{
    fields.Group("WinScreenLogic");
    fields.Int("name", &WinScreenName).EditorOnly();
}

bool EndMenuArmed()
{
    return EndMenu().armed;
}

bool EndMenuShown()
{
    return EndMenu().shown;
}

void ResetWinScreen()
{
    EndMenu() = EndMenuState{};
}

// Making the script already loads "finish" and starts the first delay, even though Update does
// nothing until it has a living owner.
Script* CreateWinScreenLogic()
{
    return new WinScreenLogic();
}
