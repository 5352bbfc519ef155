// Tests that run the real frame without a window: the game's data copied to a
// scratch folder that is the working folder meanwhile, and the start-up the
// frame needs when no window is made.
#pragma once

#include "audio/Audio.h"
#include "core/System.h"
#include "game/Registration.h"
#include "gameplay/match/Arena.h"
#include "support/TempDirHelper.h"

#include <filesystem>

// A copy of data/ that is the working folder while this lives; then the
// folder before it is again, and the copy goes.
class ScratchDataFolder {
public:
    ScratchDataFolder() : previous_(std::filesystem::current_path())
    {
        std::filesystem::copy(BRINEWHIRL_DATA_DIR, scratch_.Path(), std::filesystem::copy_options::recursive);
        std::filesystem::current_path(scratch_.Path());
    }
    ~ScratchDataFolder() { std::filesystem::current_path(previous_); }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

private:
    TestTempDir scratch_;
    std::filesystem::path previous_;
};

// Types and sounds registered, frames as fast as they come, and the arena's
// background: ready for RestartGame() and RunFrame().
inline void StartHeadlessGame()
{
    InitObjectSystem();
    AudioInit();
    RegisterSoundEvents();
    System::SetFpsCap(0);
    CreateBackground();
}
