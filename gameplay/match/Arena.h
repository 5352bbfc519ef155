// The arena every match is played in, and starting or restarting a game:
// four level files give the scenery, code adds the score texts with their
// pullers, the four players with their force meters and the match clock.
// Also the arena's state other parts of the game read.
//
// API:
//   ScoreTextNames, ScorePuller(player) (ScoreTexts.h)
//   GameObject* BackgroundObject()          made by CreateBackground; not in the object list
//   const std::vector<ObjectRef>& ScoreBoards()   the objects of "scorebacks"; replaced by every BuildArena
//   void SetScoreBoards(std::vector<ObjectRef>)
//   void ForgetGoneScoreBoards()            drops the boards no longer alive
//   bool GameStarted(); void SetGameStarted(bool)   set by RestartGame, cleared by the win screen
//   void ResetArenaState()                  no boards, not started (the background stays: one per run)
//   DemoModeOn() (DemoMode.h)               toggled by "p"
//   void SetScoreBoardsVisible(bool)        shows or hides the Sprite of every score board still there
//   void CreateBackground()                 once at start-up
//   void StartGame()                        close menus, kill everything, BuildArena, "level1", background picture
//   void RestartGame()                      kill everything, StartGame, GameStarted, close menus
//   void BuildArena()                       the arena in creation order (a second call builds a second one)
//   void CreatePlayer(index, name, meterName, image, scoreTextName, position)
//   void ToggleDemoMode()                   on: restart; off: nothing else
//   void SetCloseAllMenusHook(void (*)())   the menus' "close every menu"; null: none
#pragma once

#include "core/Vec3.h"
#include "gameplay/players/DemoMode.h"
#include "gameplay/scoring/ScoreTexts.h"
#include "objects/ObjectRef.h"

#include <cstdint>
#include <string>
#include <vector>

class GameObject;

GameObject* BackgroundObject();
const std::vector<ObjectRef>& ScoreBoards();
void SetScoreBoards(std::vector<ObjectRef> boards);
void ForgetGoneScoreBoards();
bool GameStarted();
void SetGameStarted(bool started);
void ResetArenaState();

void SetScoreBoardsVisible(bool visible);

void CreateBackground();
void StartGame();
void RestartGame();
void BuildArena();
void CreatePlayer(int32_t index, const std::string& name, const std::string& meterName, const std::string& image,
                  const std::string& scoreTextName, const Vec3& position);
void ToggleDemoMode();

using CloseAllMenusHook = void (*)();
void SetCloseAllMenusHook(CloseAllMenusHook hook);
