// The preload lists and the one-item-per-call loader over them.
#include "graphics/ResourceLoader.h"

#include "graphics/Graphics.h"

#include <cstdint>

namespace {

// Where the preloader stands: the next item of the font list, then of the
// texture list.
struct PreloadState {
    // Index into the list that loadingFonts selects, not a count over both lists.
    uint32_t nextItem = 0;
    bool loadingFonts = true;
};

PreloadState& Preload()
{
    static PreloadState state;
    return state;
}

}  // namespace

void RestartPreload()
{
    // Only the position goes back. Textures already in the cache stay there until LoadTexture
    // replaces them by name.
    Preload() = PreloadState();
}

const std::array<const char*, FontPreloadCount> FontPreloadList = {"ZuvoVuvavi.ttf"};

// The size is fixed by TexturePreloadCount: one name too many does not compile, one too few leaves
// a null pointer at the end for LoadTexture, so change both together.
const std::array<const char*, TexturePreloadCount> TexturePreloadList = {
    "crown.png",
    "chainfront.png",
    "chainside.png",
    "whitebuoy.png",
    "anchor.png",
    "background.png",
    "background2.png",
    "PieChunk.png",
    "ScoreBox.png",
    "redball.png",
    "whiteball.png",
    "blueball.png",
    "yellowball.png",
    "blackball.png",
    "rightythewhale.png",
    "fish1.png",
    "fish2.png",
    "pufferfish.png",
    "barnacle.png",
    "QuenlorLogo.png",
    "Wumble_Controls.png",
    "QualityTitleBrinewhirlScreen.png",
    "controllerrequire.png",
    "Finish.png",
    "Winner.png",
    "1st.png",
    "2nd.png",
    "3rd.png",
    "4th.png",
    "PressStartToContinue.png",
    "Cancel.png",
    "Confirm.png",
    "CreditsButton.png",
    "QuitGame.png",
    "Restart.png",
    "Resume.png",
    "HowToPlay.png",
    "Credits.png",
    "pausemenubg.png",
    "OptionsButton.png",
    "Fullscreen.png",
    "Windowed.png",
    "MuteAllSoundButton.png",
    "MuteBackgroundMusicButton.png",
    "Muted.png",
    "ToggleFullScreen.png",
    "Unmuted.png",
    "RedBox.png",
    "BlueBox.png",
    "redtriangle.png",
    "bluetriangle.png",
    "RED_OCTOPUS_ANIMATION.png",
    "RED_OCTOPUS.png",
    "BLUE_OCTOPUS_ANIMATION.png",
    "white-wumble.png",
    "rp.png",
    "wp.png",
    "bp.png",
    "gp.png",
    "Bubble.png",
    "graybubble.png",
    "ShittyCrate.png",
    "particlebubble.png",
    "shiny.png",
    "crate1.png",
    "crate2.png",
    "crate3.png",
    "pointbubble1.png",
    "pointbubble2.png",
    "startickle.png",
    "sandparticle.png",
};

// With 1 font and 71 textures, call 1 loads the font, call 2 switches lists, calls 3 to 73 load
// the textures and call 74 returns true. Later calls keep returning true until RestartPreload.
bool Graphics::LoadNextResource()
{
    PreloadState& state = Preload();
    if (state.loadingFonts) {
        if (state.nextItem >= FontPreloadList.size()) {
            // Both lists share the index: left at 1, it would skip "crown.png".
            state.nextItem = 0;
            state.loadingFonts = false;
            return false;
        }
        // The index moves on whether or not the load succeeds, so a missing file cannot hold up
        // the loader.
        LoadFont(FontPreloadList[state.nextItem++]);
        return false;
    }
    if (state.nextItem >= TexturePreloadList.size())
        return true;
    LoadTexture(TexturePreloadList[state.nextItem++]);
    return false;
}
