"""Every picture the game names: file name, texture size, drawn proportions and
the function that draws it. This table is the one list of names.

Texture sides are powers of two. The drawn size ("logical") carries the
proportions the game shows the picture at; where they differ from the texture
(16:9 screens in 2:1, 3:4 panels in 1:1, 3:1 text in 4:1, the 3:8 whale and
ship in 1:2) the picture is squashed into the texture and the game's quad restores it.
"""

from collections import namedtuple

import art_creatures as C
import art_props as PR
import art_scenes as S
import art_ui as U

Picture = namedtuple("Picture", "name size logical ss draw")

SCREEN = ((2048, 1024), (1920, 1080))
PANEL = ((1024, 1024), (768, 1024))
BUTTON = ((512, 256), (512, 256))
BACKGROUND = ((2048, 2048), (2048, 2048))
STRIP = ((1024, 256), (1024, 256))
SPRITE = ((256, 256), (256, 256))
SMALL = ((128, 128), (128, 128))
PARTICLE = ((64, 64), (64, 64))

# The player octopus turns with the stick by the aim's angle plus 40 degrees,
# so the picture's head points 40 degrees below +x.
PLAYER_FACING = -40.0


def _pic(name, kind, draw, ss=4):
    size, logical = kind
    return Picture(name, size, logical, ss, draw)


def _button(name):
    return _pic(name, BUTTON, lambda cv: U.button(cv, U.BUTTON_TEXT[name]), ss=3)


def _label(name):
    return _pic(name, BUTTON, lambda cv: U.label(cv, U.LABEL_TEXT[name]), ss=3)


# The renderer's preload list, in its order, then the pictures loaded elsewhere.
PICTURES = [
    _pic("crown.png", SPRITE, PR.crown),
    _pic("chainfront.png", ((512, 128), (512, 128)), PR.chain_horizontal),
    _pic("chainside.png", ((128, 512), (128, 512)), PR.chain_vertical),
    _pic("whitebuoy.png", SPRITE, PR.white_buoy),
    _pic("anchor.png", SPRITE, PR.anchor),
    _pic("background.png", BACKGROUND, lambda cv: S.sea_floor(cv, "sand"), ss=1),
    _pic("background2.png", BACKGROUND, lambda cv: S.sea_floor(cv, "reef"), ss=1),
    _pic("PieChunk.png", SPRITE, PR.pie_chunk),
    _pic("ScoreBox.png", BUTTON, U.score_box, ss=3),
    _pic("redball.png", SPRITE, lambda cv: PR.beach_ball(cv, "red")),
    _pic("whiteball.png", SPRITE, lambda cv: PR.beach_ball(cv, "white")),
    _pic("blueball.png", SPRITE, lambda cv: PR.beach_ball(cv, "blue")),
    _pic("yellowball.png", SPRITE, lambda cv: PR.beach_ball(cv, "yellow")),
    _pic("blackball.png", SPRITE, PR.cannonball),
    _pic("rightythewhale.png", ((512, 1024), (384, 1024)), C.whale, ss=3),
    _pic("fish1.png", STRIP, lambda cv: C.fish_strip(cv, "gold"), ss=3),
    _pic("fish2.png", STRIP, lambda cv: C.fish_strip(cv, "reef"), ss=3),
    _pic("pufferfish.png", STRIP, C.pufferfish_strip, ss=3),
    _pic("barnacle.png", SPRITE, C.barnacle),
    _pic("QuenlorLogo.png", SCREEN, S.logo_screen, ss=2),
    _pic("Wumble_Controls.png", PANEL, U.controls_panel, ss=2),
    _pic("QualityTitleBrinewhirlScreen.png", SCREEN, S.title_screen, ss=2),
    _pic("controllerrequire.png", SCREEN, S.controller_screen, ss=2),
    _pic("Finish.png", ((1024, 512), (1024, 512)), lambda cv: U.banner(cv, "FINISH!"), ss=2),
    _pic("Winner.png", ((1024, 512), (1024, 512)), lambda cv: U.banner(cv, "WINNER!"), ss=2),
    _pic("1st.png", SPRITE, lambda cv: U.rank_plate(cv, 1)),
    _pic("2nd.png", SPRITE, lambda cv: U.rank_plate(cv, 2)),
    _pic("3rd.png", SPRITE, lambda cv: U.rank_plate(cv, 3)),
    _pic("4th.png", SPRITE, lambda cv: U.rank_plate(cv, 4)),
    _pic("PressStartToContinue.png", ((1024, 256), (1024, 256)),
         lambda cv: U.prompt(cv, "PRESS START TO CONTINUE"), ss=2),
    _button("Cancel.png"),
    _button("Confirm.png"),
    _button("CreditsButton.png"),
    _button("QuitGame.png"),
    _button("Restart.png"),
    _button("Resume.png"),
    _button("HowToPlay.png"),
    _pic("Credits.png", PANEL, U.credits_panel, ss=2),
    _pic("pausemenubg.png", PANEL, U.pause_panel, ss=2),
    _button("OptionsButton.png"),
    _button("Fullscreen.png"),
    _button("Windowed.png"),
    _label("MuteAllSoundButton.png"),
    _label("MuteBackgroundMusicButton.png"),
    _button("Muted.png"),
    _label("ToggleFullScreen.png"),
    _button("Unmuted.png"),
    # The charge bars and tips are tinted in the player's colour, so all four are white.
    _pic("RedBox.png", SMALL, PR.charge_box),
    _pic("BlueBox.png", SMALL, PR.charge_box),
    _pic("redtriangle.png", SMALL, PR.charge_tip),
    _pic("bluetriangle.png", SMALL, PR.charge_tip),
    _pic("RED_OCTOPUS_ANIMATION.png", STRIP, lambda cv: C.octopus_blink_strip(cv, "red"), ss=3),
    _pic("RED_OCTOPUS.png", SPRITE, lambda cv: C.octopus_sprite(cv, "red", 90.0)),
    _pic("BLUE_OCTOPUS_ANIMATION.png", STRIP, lambda cv: C.octopus_blink_strip(cv, "blue"), ss=3),
    _pic("white-wumble.png", SPRITE, lambda cv: C.octopus_sprite(cv, "white", 90.0)),
    _pic("rp.png", SPRITE, lambda cv: C.octopus_sprite(cv, "red", PLAYER_FACING)),
    _pic("wp.png", SPRITE, lambda cv: C.octopus_sprite(cv, "white", PLAYER_FACING)),
    _pic("bp.png", SPRITE, lambda cv: C.octopus_sprite(cv, "blue", PLAYER_FACING)),
    _pic("gp.png", SPRITE, lambda cv: C.octopus_sprite(cv, "yellow", PLAYER_FACING)),
    _pic("Bubble.png", SPRITE, lambda cv: PR.bubble(cv, ink=(60, 110, 160))),
    _pic("graybubble.png", ((512, 512), (512, 512)), PR.hill_bubble, ss=2),
    _pic("ShittyCrate.png", SPRITE, PR.crate_pale),
    _pic("particlebubble.png", PARTICLE, PR.particle_bubble),
    _pic("shiny.png", PARTICLE, PR.sparkle),
    _pic("crate1.png", SPRITE, lambda cv: PR.crate_plain(cv, 0)),
    _pic("crate2.png", SPRITE, lambda cv: PR.crate_plain(cv, 1)),
    _pic("crate3.png", SPRITE, lambda cv: PR.crate_plain(cv, 2)),
    _pic("pointbubble1.png", SMALL, lambda cv: PR.point_bubble(cv, 1)),
    _pic("pointbubble2.png", SMALL, lambda cv: PR.point_bubble(cv, 2)),
    _pic("startickle.png", SMALL, PR.star_particle),
    _pic("sandparticle.png", PARTICLE, PR.sand_particle),
    # Loaded by the logo screen, the toggle button and the editor.
    _pic("loadingtext.png", ((512, 128), (384, 128)), U.loading_text, ss=3),
    _pic("tspc.png", BUTTON, U.toggle_placeholder, ss=3),
    _pic("tstc.png", SPRITE, PR.test_box),
    # Pictures for stage pieces that level files name.
    _pic("ship.png", ((512, 1024), (384, 1024)), PR.ship, ss=3),
    _pic("shadow.png", SMALL, PR.shadow, ss=2),
    _pic("vortex.png", ((512, 512), (512, 512)), PR.vortex, ss=2),
]

NAMES = [p.name for p in PICTURES]
BY_NAME = {p.name: p for p in PICTURES}
