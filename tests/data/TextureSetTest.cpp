// The generated picture set: every texture the game names is under Texture/,
// loads the way the renderer loads it, and has the shape the game draws it at.
#include <gtest/gtest.h>

#include <SOIL/SOIL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum Look : unsigned {
    Plain = 0,
    Opaque = 1,  // full screens and backgrounds cover everything behind them
    Light = 2,   // the game tints it, so it must be white or pale
};

struct Expected {
    const char* name;
    int ratioW;  // texture width : height
    int ratioH;
    unsigned look;
};

// The renderer's preload list in its order, then the logo screen's loading
// text, the toggle button's default and the editor's default box, then the
// stage pieces' pictures that level files name.
const Expected kPictures[] = {
    {"crown.png", 1, 1, Plain},
    {"chainfront.png", 4, 1, Plain},
    {"chainside.png", 1, 4, Plain},
    {"whitebuoy.png", 1, 1, Light},
    {"anchor.png", 1, 1, Plain},
    {"background.png", 1, 1, Opaque},
    {"background2.png", 1, 1, Opaque},
    {"PieChunk.png", 1, 1, Light},
    {"ScoreBox.png", 2, 1, Plain},
    {"redball.png", 1, 1, Plain},
    {"whiteball.png", 1, 1, Plain},
    {"blueball.png", 1, 1, Plain},
    {"yellowball.png", 1, 1, Plain},
    {"blackball.png", 1, 1, Plain},
    {"rightythewhale.png", 1, 2, Plain},
    {"fish1.png", 4, 1, Plain},
    {"fish2.png", 4, 1, Plain},
    {"pufferfish.png", 4, 1, Plain},
    {"barnacle.png", 1, 1, Plain},
    {"QuenlorLogo.png", 2, 1, Opaque},
    {"Wumble_Controls.png", 1, 1, Plain},
    {"QualityTitleBrinewhirlScreen.png", 2, 1, Opaque},
    {"controllerrequire.png", 2, 1, Opaque},
    {"Finish.png", 2, 1, Plain},
    {"Winner.png", 2, 1, Plain},
    {"1st.png", 1, 1, Plain},
    {"2nd.png", 1, 1, Plain},
    {"3rd.png", 1, 1, Plain},
    {"4th.png", 1, 1, Plain},
    {"PressStartToContinue.png", 4, 1, Plain},
    {"Cancel.png", 2, 1, Light},
    {"Confirm.png", 2, 1, Light},
    {"CreditsButton.png", 2, 1, Light},
    {"QuitGame.png", 2, 1, Light},
    {"Restart.png", 2, 1, Light},
    {"Resume.png", 2, 1, Light},
    {"HowToPlay.png", 2, 1, Light},
    {"Credits.png", 1, 1, Plain},
    {"pausemenubg.png", 1, 1, Plain},
    {"OptionsButton.png", 2, 1, Light},
    {"Fullscreen.png", 2, 1, Light},
    {"Windowed.png", 2, 1, Light},
    {"MuteAllSoundButton.png", 2, 1, Plain},
    {"MuteBackgroundMusicButton.png", 2, 1, Plain},
    {"Muted.png", 2, 1, Light},
    {"ToggleFullScreen.png", 2, 1, Plain},
    {"Unmuted.png", 2, 1, Light},
    {"RedBox.png", 1, 1, Light},
    {"BlueBox.png", 1, 1, Light},
    {"redtriangle.png", 1, 1, Light},
    {"bluetriangle.png", 1, 1, Light},
    {"RED_OCTOPUS_ANIMATION.png", 4, 1, Plain},
    {"RED_OCTOPUS.png", 1, 1, Plain},
    {"BLUE_OCTOPUS_ANIMATION.png", 4, 1, Plain},
    {"white-wumble.png", 1, 1, Plain},
    {"rp.png", 1, 1, Plain},
    {"wp.png", 1, 1, Plain},
    {"bp.png", 1, 1, Plain},
    {"gp.png", 1, 1, Plain},
    {"Bubble.png", 1, 1, Plain},
    {"graybubble.png", 1, 1, Light},
    {"ShittyCrate.png", 1, 1, Light},
    {"particlebubble.png", 1, 1, Light},
    {"shiny.png", 1, 1, Light},
    {"crate1.png", 1, 1, Plain},
    {"crate2.png", 1, 1, Plain},
    {"crate3.png", 1, 1, Plain},
    {"pointbubble1.png", 1, 1, Light},
    {"pointbubble2.png", 1, 1, Light},
    {"startickle.png", 1, 1, Light},
    {"sandparticle.png", 1, 1, Light},
    {"loadingtext.png", 4, 1, Plain},
    {"tspc.png", 2, 1, Light},
    {"tstc.png", 1, 1, Plain},
    {"ship.png", 1, 2, Plain},
    {"shadow.png", 1, 1, Light},
    {"vortex.png", 1, 1, Plain},
};

// Test names and failure messages show the file name.
void PrintTo(const Expected& e, std::ostream* os)
{
    *os << e.name;
}

std::string TexturePath(const std::string& name)
{
    return std::string(BRINEWHIRL_DATA_DIR) + "/Texture/" + name;
}

struct PngHeader {
    bool valid = false;
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
};

uint32_t ReadBigEndian(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The signature and the IHDR chunk, which PNG requires to come first.
PngHeader ReadPngHeader(const std::string& path)
{
    PngHeader header;
    std::ifstream file(path, std::ios::binary);
    unsigned char bytes[26] = {};
    if (!file.read(reinterpret_cast<char*>(bytes), sizeof bytes)) {
        return header;
    }
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (bytes[i] != signature[i]) {
            return header;
        }
    }
    if (ReadBigEndian(bytes + 8) != 13 || std::string(reinterpret_cast<char*>(bytes + 12), 4) != "IHDR") {
        return header;
    }
    header.valid = true;
    header.width = ReadBigEndian(bytes + 16);
    header.height = ReadBigEndian(bytes + 20);
    header.bitDepth = bytes[24];
    header.colourType = bytes[25];
    return header;
}

bool IsPowerOfTwo(int v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

// Pixels decoded the way the renderer asks SOIL for them: forced to RGBA.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    const unsigned char* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

Pixels Decode(const std::string& path)
{
    Pixels pixels;
    int channels = 0;
    unsigned char* data = SOIL_load_image(path.c_str(), &pixels.width, &pixels.height, &channels, SOIL_LOAD_RGBA);
    if (data) {
        pixels.rgba.assign(data, data + size_t(pixels.width) * pixels.height * 4);
        SOIL_free_image_data(data);
    }
    return pixels;
}

class TextureSet : public ::testing::TestWithParam<Expected> {};

TEST_P(TextureSet, IsAnEightBitRgbaPngWithPowerOfTwoSides)
{
    const Expected& e = GetParam();
    const PngHeader header = ReadPngHeader(TexturePath(e.name));
    ASSERT_TRUE(header.valid) << e.name << " is missing or not a PNG";
    EXPECT_EQ(header.bitDepth, 8) << e.name;
    EXPECT_EQ(header.colourType, 6) << e.name << " is not RGBA";
    EXPECT_TRUE(IsPowerOfTwo(int(header.width))) << e.name << " width " << header.width;
    EXPECT_TRUE(IsPowerOfTwo(int(header.height))) << e.name << " height " << header.height;
    EXPECT_EQ(header.width * uint32_t(e.ratioH), header.height * uint32_t(e.ratioW))
        << e.name << " is " << header.width << "x" << header.height << ", expected " << e.ratioW << ":" << e.ratioH;
    EXPECT_GE(header.width, 64u) << e.name;
    EXPECT_GE(header.height, 64u) << e.name;
}

TEST_P(TextureSet, DecodesWithContentInColourAndAlpha)
{
    const Expected& e = GetParam();
    const PngHeader header = ReadPngHeader(TexturePath(e.name));
    const Pixels pixels = Decode(TexturePath(e.name));
    ASSERT_FALSE(pixels.rgba.empty()) << e.name << ": " << SOIL_last_result();
    EXPECT_EQ(uint32_t(pixels.width), header.width);
    EXPECT_EQ(uint32_t(pixels.height), header.height);

    int minChannel[3] = {255, 255, 255};
    int maxChannel[3] = {0, 0, 0};
    size_t clear = 0;
    size_t solid = 0;
    size_t visible = 0;
    size_t light = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const unsigned char* p = pixels.At(x, y);
            if (p[3] < 16) {
                ++clear;
            }
            if (p[3] >= 240) {
                ++solid;
            }
            if (p[3] < 128) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                minChannel[c] = std::min(minChannel[c], int(p[c]));
                maxChannel[c] = std::max(maxChannel[c], int(p[c]));
            }
            ++visible;
            light += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2] >= 180.0;
        }
    }
    const size_t total = size_t(pixels.width) * pixels.height;
    int spread = 0;
    for (int c = 0; c < 3; ++c) {
        spread = std::max(spread, maxChannel[c] - minChannel[c]);
    }
    EXPECT_GE(spread, 40) << e.name << " is a flat colour";
    ASSERT_GT(solid, total / 100) << e.name << " is (nearly) invisible";
    if (e.look & Opaque) {
        EXPECT_EQ(solid, total) << e.name << " should cover the screen";
    } else {
        EXPECT_GT(clear, total / 100) << e.name << " has no clear surroundings";
    }
    if (e.look & Light) {
        // Outlines may be dark, but most of what shows must be white or pale.
        EXPECT_GE(double(light) / double(visible), 0.5) << e.name << " is too dark to take a tint";
    }
}

std::string PictureName(const ::testing::TestParamInfo<Expected>& info)
{
    std::string name = info.param.name;
    for (char& c : name) {
        if (!isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, TextureSet, ::testing::ValuesIn(kPictures), PictureName);

TEST(TextureSetList, HoldsThePreloadListAndTheOthers)
{
    EXPECT_EQ(sizeof kPictures / sizeof kPictures[0], 77u);
}

// Orientation checks for the pictures whose direction the code relies on.
// Rows are counted from the top of the image file.
size_t VisibleInRow(const Pixels& p, int y)
{
    size_t n = 0;
    for (int x = 0; x < p.width; ++x) {
        n += p.At(x, y)[3] >= 128;
    }
    return n;
}

TEST(TextureSetShapes, ChargeTipsPointUp)
{
    for (const char* name : {"bluetriangle.png", "redtriangle.png"}) {
        const Pixels p = Decode(TexturePath(name));
        ASSERT_FALSE(p.rgba.empty()) << name;
        const size_t upper = VisibleInRow(p, p.height * 3 / 10);
        const size_t lower = VisibleInRow(p, p.height * 7 / 10);
        EXPECT_GT(upper, 0u) << name;
        EXPECT_GT(lower, upper * 2) << name << " is not wider at the bottom";
    }
}

TEST(TextureSetShapes, PieChunkIsOneWedgeFromTheCentreUpAndToTheLeft)
{
    const Pixels p = Decode(TexturePath("PieChunk.png"));
    ASSERT_FALSE(p.rgba.empty());
    const int c = p.width / 2;
    auto alpha = [&](double fx, double fy) { return int(p.At(int(fx * (p.width - 1)), int(fy * (p.height - 1)))[3]); };
    // Inside the wedge: just left of straight up, near the rim and near the tip.
    EXPECT_GE(alpha(0.42, 0.06), 128);
    EXPECT_GE(alpha(0.47, 0.40), 128);
    // Outside it: right of straight up, below the centre, and far to the left.
    EXPECT_LT(alpha(0.60, 0.10), 16);
    EXPECT_LT(alpha(0.50, 0.75), 16);
    EXPECT_LT(alpha(0.10, 0.45), 16);
    // It spans about 40 degrees out of 360: roughly 1/9 of the circle's area.
    size_t visible = 0;
    for (int y = 0; y < p.height; ++y) {
        visible += VisibleInRow(p, y);
    }
    const double circle = 3.14159265 * c * c;
    EXPECT_NEAR(visible / circle, 1.0 / 9.0, 0.03);
}

// Centroid of the pure white pixels (eye whites), in world terms: x right, y up,
// from the picture's centre. Returns false when there are none. Bodies stay
// below this white, the white player's too.
bool WhiteCentroid(const Pixels& p, double* x, double* y)
{
    double sx = 0.0;
    double sy = 0.0;
    size_t n = 0;
    for (int py = 0; py < p.height; ++py) {
        for (int px = 0; px < p.width; ++px) {
            const unsigned char* c = p.At(px, py);
            if (c[3] > 200 && c[0] > 250 && c[1] > 250 && c[2] > 250) {
                sx += px + 0.5 - p.width / 2.0;
                sy += p.height / 2.0 - (py + 0.5);
                ++n;
            }
        }
    }
    if (n == 0) {
        return false;
    }
    *x = sx / n;
    *y = sy / n;
    return true;
}

// The game turns a player by its aim's angle plus 40 degrees, so the head
// (where the eyes are) must point 40 degrees below +x in the picture.
TEST(TextureSetShapes, PlayersLookFortyDegreesBelowTheRight)
{
    for (const char* name : {"rp.png", "wp.png", "bp.png", "gp.png"}) {
        const Pixels p = Decode(TexturePath(name));
        ASSERT_FALSE(p.rgba.empty()) << name;
        double x = 0.0;
        double y = 0.0;
        ASSERT_TRUE(WhiteCentroid(p, &x, &y)) << name;
        const double degrees = std::atan2(y, x) * 180.0 / 3.14159265;
        EXPECT_NEAR(degrees, -40.0, 10.0) << name;
        // The eyes sit well forward of the middle, where the head is.
        EXPECT_GT(std::hypot(x, y), p.width * 0.1) << name;
    }
}

// Seen from above the ship's bow is at the top of the picture: the hull is
// pointed there and broad at the stern.
TEST(TextureSetShapes, ShipBowPointsUp)
{
    const Pixels p = Decode(TexturePath("ship.png"));
    ASSERT_FALSE(p.rgba.empty());
    const size_t nearBow = VisibleInRow(p, p.height * 6 / 100);
    const size_t nearStern = VisibleInRow(p, p.height * 94 / 100);
    EXPECT_GT(nearBow, 0u);
    EXPECT_GT(nearStern, nearBow * 2);
}

// The falling ball's shadow is round and soft: opaque in the middle, fading
// steadily to clear at the rim the same way in every direction, and pale so
// that its sprite colour sets its darkness.
TEST(TextureSetShapes, ShadowIsARoundSoftFade)
{
    const Pixels p = Decode(TexturePath("shadow.png"));
    ASSERT_FALSE(p.rgba.empty());
    const double c = p.width / 2.0;
    const double radii[] = {0.0, 0.2, 0.4, 0.55, 0.7, 0.85, 1.0};
    for (int direction = 0; direction < 8; ++direction) {
        const double a = direction * 3.14159265 / 4.0;
        int previous = 256;
        for (double r : radii) {
            const double d = std::min(r * c, c - 1.0);
            const unsigned char* px = p.At(int(c + std::cos(a) * d), int(c + std::sin(a) * d));
            EXPECT_LE(int(px[3]), previous) << "direction " << direction << ", radius " << r;
            previous = px[3];
            if (r <= 0.2) {
                EXPECT_GE(int(px[3]), 240) << "direction " << direction;
            }
            if (r >= 0.55 && r <= 0.7) {
                EXPECT_GT(int(px[3]), 16) << "the edge is hard, direction " << direction;
                EXPECT_LT(int(px[3]), 240) << "the edge is hard, direction " << direction;
            }
        }
        EXPECT_LT(previous, 8) << "direction " << direction;
    }
}

TEST(TextureSetShapes, WhaleHasItsHeadAtTheTop)
{
    const Pixels p = Decode(TexturePath("rightythewhale.png"));
    ASSERT_FALSE(p.rgba.empty());
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(WhiteCentroid(p, &x, &y));
    EXPECT_GT(y, p.height * 0.25);
    EXPECT_NEAR(x, 0.0, p.width * 0.05);
}

// Sheets are read one square frame at a time: every frame must hold a picture
// and the frames must not run into each other.
TEST(TextureSetShapes, StripsHoldFourSeparateFrames)
{
    for (const char* name :
         {"RED_OCTOPUS_ANIMATION.png", "BLUE_OCTOPUS_ANIMATION.png", "fish1.png", "fish2.png", "pufferfish.png"}) {
        const Pixels p = Decode(TexturePath(name));
        ASSERT_FALSE(p.rgba.empty()) << name;
        const int frame = p.width / 4;
        ASSERT_EQ(frame, p.height) << name << " frames are not square";
        for (int f = 0; f < 4; ++f) {
            size_t visible = 0;
            for (int y = 0; y < p.height; ++y) {
                for (int x = f * frame; x < (f + 1) * frame; ++x) {
                    visible += p.At(x, y)[3] >= 128;
                }
            }
            EXPECT_GT(visible, size_t(frame) * frame / 10) << name << " frame " << f << " is empty";
            if (f > 0) {
                size_t onBoundary = 0;
                for (int y = 0; y < p.height; ++y) {
                    onBoundary += p.At(f * frame, y)[3] >= 128;
                }
                EXPECT_EQ(onBoundary, 0u) << name << " frames " << f - 1 << " and " << f << " touch";
            }
        }
    }
}

}  // namespace
