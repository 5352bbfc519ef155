// The preload lists and the one-item-per-call loader over them.
#include "graphics/ResourceLoader.h"

#include "graphics/Graphics.h"

uint32_t ResourceIndex = 0;
bool LoadingFonts = true;

const std::array<const char*, FontPreloadCount> FontPreloadList = {"ZuvoVuvavi.ttf"};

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

bool Graphics::LoadNextResource()
{
    if (LoadingFonts) {
        if (ResourceIndex >= FontPreloadList.size()) {
            ResourceIndex = 0;
            LoadingFonts = false;
            return false;
        }
        LoadFont(FontPreloadList[ResourceIndex++]);
        return false;
    }
    if (ResourceIndex >= TexturePreloadList.size())
        return true;
    LoadTexture(TexturePreloadList[ResourceIndex++]);
    return false;
}
