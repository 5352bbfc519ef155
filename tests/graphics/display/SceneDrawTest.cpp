// What the renderer puts on screen, read back from the framebuffer and the
// window on Mesa: placement through the camera, depth order, sheet cells,
// outlines, text while running and not while paused, the screen programs,
// and letterboxing.
#include "core/GameTime.h"
#include "core/System.h"
#include "game/MainLoop.h"
#include "game/Registration.h"
#include "graphics/Camera.h"
#include "graphics/CameraScripts.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteText.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"
#include "support/GlTestContext.h"
#include "support/ListedObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// White through SOIL's NTSC-safe range.
constexpr int TextureWhite = 235;

// A picture copied out of GL as three bytes per pixel without row padding. Row 0 is the top, so y
// counts downwards as in window coordinates and not upwards as in GL.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows from the top

    GlTest::Pixel At(int x, int y) const
    {
        // In an image 1280 wide, pixel (640, 360) starts at byte (360 * 1280 + 640) * 3 = 1384320.
        // There is no range check, so x and y must lie inside the image.
        const size_t i = static_cast<size_t>((y * width + x) * 3);
        return GlTest::Pixel{rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Reads a whole surface of the bound read framebuffer, top row first.
Image ReadSurface(GLuint framebuffer, int width, int height)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Framebuffer 0 is the window, and its back buffer holds what was just drawn and not yet
    // swapped. GL_BACK is not a valid choice for a framebuffer object, hence the condition.
    if (framebuffer == 0)
        glReadBuffer(GL_BACK);
    std::vector<unsigned char> bottomUp(static_cast<size_t>(width * height * 3));
    // By default GL pads each row to a multiple of four bytes. A row of 1066 pixels has 3198 bytes
    // and would be written as 3200, which fits neither the buffer size nor the row arithmetic
    // below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    Image image{width, height, std::vector<unsigned char>(bottomUp.size())};
    // GL delivers the bottom row first, so the rows are copied in reverse: in a picture 720 high,
    // row 0 comes from row 719.
    for (int row = 0; row < height; ++row)
        std::copy_n(bottomUp.begin() + (height - 1 - row) * width * 3, width * 3, image.rgb.begin() + row * width * 3);
    return image;
}

// Bounds and centre of the pixels close to a colour.
struct Blob {
    // With no match the bounds keep these starting values and width, height and centre mean
    // nothing, so check count before relying on them. The bounds are inclusive, hence the + 1: 624
    // to 656 is 33 pixels wide with its centre at 640.
    int count = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    double centreX() const { return (minX + maxX) / 2.0; }
    double centreY() const { return (minY + maxY) / 2.0; }
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
};

// Scans the whole picture and does not separate shapes. A single stray pixel of the same colour
// stretches the bounds, so the object being measured must be the only one of its colour.
Blob FindColour(const Image& image, int r, int g, int b, int tolerance = 8)
{
    Blob blob;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (GlTest::Near(image.At(x, y), r, g, b, tolerance)) {
                ++blob.count;
                blob.minX = std::min(blob.minX, x);
                blob.maxX = std::max(blob.maxX, x);
                blob.minY = std::min(blob.minY, y);
                blob.maxY = std::max(blob.maxY, y);
            }
    return blob;
}

// The threshold applies to the sum of the three channels: (20, 20, 0) adds up to 40 and still
// counts as black, 41 does not.
int CountNotBlack(const Image& image, int threshold = 40)
{
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const GlTest::Pixel p = image.At(x, y);
            if (p.r + p.g + p.b > threshold)
                ++count;
        }
    return count;
}

// There is no SetUp because the window size differs between tests: each test calls Open first with
// the size it needs. After that it adds objects, draws with DrawScene or RunFrame, and reads the
// pixels back.
class SceneDraw : public ::testing::Test {
protected:
    // The order matters: the window brings the GL context that Init and LoadTexture need, and the
    // object system must exist before its camera object can be asked for.
    void Open(int width, int height)
    {
        ASSERT_TRUE(GlTest::OpenWindow(width, height));
        ASSERT_FALSE(GlTest::EnterScratchDataDir().empty());
        ASSERT_TRUE(GlTest::WriteTestImage("white.tga", 4, 4, GlTest::SolidImage(4, 4, 255, 255, 255, 255)));
        InitObjectSystem();
        TestObjects::ClearListedObjects();
        // Connects window size events to the game's own handler, which the resize test relies on.
        System::SetResizeHandler(OnWindowResized);
        Graphics::Init(width, height);
        Graphics::LoadTexture("white.tga");
        GameObject* cameraObject = GetObjectManager().GetCameraObject();
        camera = cameraObject->GetComponent<Camera>();
        ASSERT_NE(camera, nullptr);
        // The view as at start-up, not eased or shaken by an earlier test.
        if (auto* centerer = cameraObject->GetScript<CameraCenterer>())
            centerer->smoothedOffset = Vec3();
        ScreenShake::ResetShake();
        Graphics::SetMainCamera(camera);
        // The aspect comes from the letterboxed viewport, not from the window: a 1280 x 600 window
        // gives 1066 / 600. Using the window's shape would squash the picture inside the bars.
        const Viewport viewport = Graphics::FrameViewport();
        const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
        camera->SetProjection(camera->fov, aspect, camera->nearPlane, camera->farPlane);
        // DrawScene updates nothing, so the camera object gets its one update here, after the
        // projection and the offsets have been set.
        GetObjectManager().UpdatePermanentObjects(TimeStep());
    }
    void TearDown() override
    {
        // Objects go first, while the renderer and the context still exist; the window goes after
        // the renderer because deleting GL objects needs its context.
        TestObjects::ClearListedObjects();
        Graphics::Shutdown();
        GlTest::CloseWindow();
        GlTest::LeaveScratchDataDir();
    }

    // A listed object with a white-textured sprite tinted (r, g, b).
    GameObject* AddSprite(float x, float y, float z, float size, float r, float g, float b,
                          const std::string& texture = "white.tga")
    {
        auto* object = new GameObject();
        Transform* transform = object->GetComponent<Transform>();
        transform->SetPosition(Vec3(x, y, z));
        transform->SetGraphicsScale(Vec3(size, size, 1.0f));
        // DrawScene does not update transforms, so the new position and scale are applied here. A
        // test that changes them later has to call Update again.
        transform->Update(0.0f);
        auto* sprite = object->AddComponent(new Sprite());
        sprite->r = r;
        sprite->g = g;
        sprite->b = b;
        sprite->SetTexture(texture);
        // From here on the object belongs to the manager's list. The returned pointer is for
        // adjusting it and must not be used once the object has been destroyed.
        GetObjectManager().AddObject(object);
        return object;
    }

    // The drawing stage as the frame runs it, without the event pump.
    void DrawScene()
    {
        Graphics::BeginFrame();
        // Sorting before the loop puts the sprites in depth order, which decides the overlap once
        // the depth test is off.
        GetObjectManager().SortIfNeeded();
        for (size_t i = 0; i < GetObjectManager().ObjectCount(); ++i)
            Graphics::DrawSprite(GetObjectManager().ObjectAt(i));
        // Text has a pass of its own, so it is drawn after every sprite. Both passes visit every
        // listed object, including those without a sprite or text.
        for (size_t i = 0; i < GetObjectManager().ObjectCount(); ++i)
            Graphics::DrawText(GetObjectManager().ObjectAt(i));
    }

    Image ReadFramebuffer() const
    {
        return ReadSurface(Graphics::FrameBuffer(), Graphics::FrameViewport().width, Graphics::FrameViewport().height);
    }

    // Borrowed from the camera object and set by Open, so it is null until then.
    Camera* camera = nullptr;
};

// Half the view height at z = 0 is 19 * tan(30) = 10.97 units, and 16/9 of that is 19.50. World
// (10, 5) is therefore at x = 640 + 10 / 19.50 * 640 = 968.2 and y = 360 - 5 / 10.97 * 360 =
// 195.9, because world y points up and image y down.
TEST_F(SceneDraw, TintedSpriteLandsWhereTheCameraSays)
{
    Open(1280, 720);
    // From the eye at 19 with a 60 degree fov, z = 0 shows x in +-19.50 and y in +-10.97.
    struct Case {
        float x, y;
        double pixelX, pixelY;
    };
    const Case table[] = {
        {0, 0, 640.0, 360.0},
        {10, 5, 968.2, 195.9},
        {-15, -8, 147.7, 622.5},
        {18, -10, 1230.7, 688.2},
    };
    for (const Case& c : table) {
        GameObject* object = AddSprite(c.x, c.y, 0.0f, 1.0f, 1.0f, 0.5f, 0.0f);
        DrawScene();
        // The tint multiplies the texture, so a white texel of 235 with a green tint of 0.5 shows
        // as about 117.
        const Blob blob = FindColour(ReadFramebuffer(), TextureWhite, TextureWhite / 2, 0, 10);
        ASSERT_GT(blob.count, 0) << c.x << "," << c.y;
        EXPECT_NEAR(blob.centreX(), c.pixelX, 2.0) << c.x << "," << c.y;
        EXPECT_NEAR(blob.centreY(), c.pixelY, 2.0) << c.x << "," << c.y;
        // One world unit is 1280 / 39.0 = 32.8 pixels at this depth.
        EXPECT_NEAR(blob.width(), 32.8, 2.0);
        EXPECT_NEAR(blob.height(), 32.8, 2.0);
        // Each case removes its sprite, since a second one of the same colour would widen the next
        // blob.
        object->alive = false;
        GetObjectManager().DestroyDeadObjects();
    }
}

TEST_F(SceneDraw, DepthOrderDecidesOverlapWhateverTheInsertionOrder)
{
    Open(1280, 720);
    // The front sprite is added first, so drawing in insertion order would paint red over it as
    // soon as the depth test is off.
    AddSprite(0.5f, 0.0f, 2.0f, 2.0f, 0.0f, 0.0f, 1.0f);   // blue, in front
    AddSprite(-0.5f, 0.0f, 1.0f, 2.0f, 1.0f, 0.0f, 0.0f);  // red, behind
    // The first frame draws with the depth test, later ones by order alone.
    for (int frame = 0; frame < 2; ++frame) {
        DrawScene();
        // The screen pass ends the first frame; after it the depth test is off, as the last check
        // confirms.
        Graphics::DrawScreen();
        const Image image = ReadFramebuffer();
        // Blue covers about x = 622 to 695 and red 588 to 657, so they overlap around 640. The
        // probe at 600 meets only red, the one at 680 only blue.
        const int overlapX = 640;
        EXPECT_TRUE(GlTest::Near(image.At(overlapX, 360), 0, 0, TextureWhite)) << "frame " << frame;
        EXPECT_TRUE(GlTest::Near(image.At(overlapX - 40, 360), TextureWhite, 0, 0)) << "frame " << frame;
        EXPECT_TRUE(GlTest::Near(image.At(overlapX + 40, 360), 0, 0, TextureWhite)) << "frame " << frame;
    }
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(SceneDraw, SpriteSheetCellShowsItsFrame)
{
    Open(1280, 720);
    // A strip of four 4-pixel cells: red, green, blue, white.
    std::vector<uint8_t> strip;
    const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // x / 4 picks the cell: pixels 0 to 3 are red, 4 to 7 green, and so on. The fourth channel is
    // alpha and always 255.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            for (int c = 0; c < 4; ++c)
                strip.push_back(c < 3 ? colours[x / 4][c] : 255);
    ASSERT_TRUE(GlTest::WriteTestImage("strip.tga", 16, 4, strip));
    Graphics::LoadTexture("strip.tga");

    GameObject* object = AddSprite(0, 0, 0, 4.0f, 1, 1, 1, "strip.tga");
    Sprite* sprite = object->GetComponent<Sprite>();
    // The dark channels are 16 and not 0 because SOIL's NTSC-safe range lifts black as well as
    // lowering white.
    const int expected[4][3] = {{TextureWhite, 16, 16},
                                {16, TextureWhite, 16},
                                {16, 16, TextureWhite},
                                {TextureWhite, TextureWhite, TextureWhite}};
    for (int frame = 0; frame < 4; ++frame) {
        // The fields hold fractions of the sheet. row is the width of a cell, 4 of 16 pixels,
        // columns its height, here the whole sheet, and startFrame the left edge: frame 2 starts
        // at 0.5, which is pixel 8, the blue cell.
        sprite->row = 0.25f;
        sprite->columns = 1.0f;
        sprite->startFrame = frame * 0.25f;
        sprite->endFrame = 0.0f;
        DrawScene();
        const Image image = ReadFramebuffer();
        // The sprite is about 131 pixels wide, so the samples 30 pixels to either side are still
        // inside it. They would meet a neighbouring colour if more than one cell were shown.
        for (const int dx : {-30, 0, 30})
            EXPECT_TRUE(GlTest::Near(image.At(640 + dx, 360 + dx / 2), expected[frame][0], expected[frame][1],
                                     expected[frame][2], 10))
                << "frame " << frame << " dx " << dx;
    }
}

// Every quarter has its own colour, so a flip or a mirroring in either direction moves at least
// one of them. The picture is read from the window so that the screen pass is covered as well as
// the sprite draw.
TEST_F(SceneDraw, TexturesAndGlyphsAreUpright)
{
    Open(1280, 720);
    // Rows top to bottom: red | green over blue | white.
    std::vector<uint8_t> quadrants;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool top = y < 2;
            const bool left = x < 2;
            // Red is set at top left and bottom right, green in the right half, blue in the lower
            // half. Together that gives red, green, blue and, where all three meet, white.
            const uint8_t r = (top && left) || (!top && !left) ? 255 : 0;
            const uint8_t g = !left ? 255 : 0;
            const uint8_t b = !top ? 255 : 0;
            quadrants.insert(quadrants.end(), {r, g, b, 255});
        }
    ASSERT_TRUE(GlTest::WriteTestImage("quadrants.tga", 4, 4, quadrants));
    Graphics::LoadTexture("quadrants.tga");
    GameObject* picture = AddSprite(0, 0, 0, 8.0f, 1, 1, 1, "quadrants.tga");
    DrawScene();
    Graphics::DrawScreen();
    // The sprite spans 262 pixels; sample the middle of each quarter on the window.
    const Image window = ReadSurface(0, 1280, 720);
    // Here lo is the bright level, 235, and hi the dark one, 16; read the expected colours below
    // with that in mind.
    const int lo = TextureWhite;
    const int hi = 16;
    EXPECT_TRUE(GlTest::Near(window.At(640 - 65, 360 - 65), lo, hi, hi, 10));  // top left red
    EXPECT_TRUE(GlTest::Near(window.At(640 + 65, 360 - 65), hi, lo, hi, 10));  // top right green
    EXPECT_TRUE(GlTest::Near(window.At(640 - 65, 360 + 65), hi, hi, lo, 10));  // bottom left blue
    EXPECT_TRUE(GlTest::Near(window.At(640 + 65, 360 + 65), lo, lo, lo, 10));  // bottom right white
    // The white quarter at 235 lies within the tolerance of 60 used to find the letter, so the
    // picture has to go before the text is measured.
    picture->alive = false;
    GetObjectManager().DestroyDeadObjects();

    // A "T": its bar is at the top, so the upper rows carry the widest ink.
    Graphics::LoadFont("ZuvoVuvavi.ttf");
    auto* object = new GameObject();
    object->GetComponent<Transform>()->SetGraphicsScale(Vec3(0.1f, 0.1f, 1.0f));
    object->GetComponent<Transform>()->Update(0.0f);
    auto* text = object->AddComponent(new SpriteText());
    text->SetText("T");
    text->r = text->g = text->b = 1.0f;
    GetObjectManager().AddObject(object);
    DrawScene();
    const Image scene = ReadFramebuffer();
    const Blob letter = FindColour(scene, 255, 255, 255, 60);
    ASSERT_GT(letter.height(), 40);
    // Counts the white pixels of one row between the letter's left and right bounds.
    const auto inkWidth = [&](int y) {
        int count = 0;
        for (int x = letter.minX; x <= letter.maxX; ++x)
            if (GlTest::Near(scene.At(x, y), 255, 255, 255, 60))
                ++count;
        return count;
    };
    // Both rows are taken a tenth of the height inside the letter, away from its soft outer edges.
    // An upside-down T would have its wide bar at stemRow and fail the comparison.
    const int barRow = letter.minY + letter.height() / 10;
    const int stemRow = letter.maxY - letter.height() / 10;
    EXPECT_GT(inkWidth(barRow), 2 * inkWidth(stemRow));
    EXPECT_LT(letter.maxY, 362);  // sits on the baseline at y = 0
}

// Four ways to draw nothing in one frame: a hidden sprite, an object without a sprite, an unknown
// program and a texture that was never loaded. Any of them drawn by mistake would leave a square
// about 131 pixels wide on the black frame.
TEST_F(SceneDraw, InvisibleOrMissingSpritesDrawNothing)
{
    Open(1280, 720);
    GameObject* hidden = AddSprite(0, 0, 0, 4.0f, 1, 1, 1);
    hidden->GetComponent<Sprite>()->visibility = false;
    GetObjectManager().AddObject(new GameObject());  // no sprite at all
    GameObject* unknownShader = AddSprite(5, 0, 0, 4.0f, 1, 1, 1);
    unknownShader->GetComponent<Sprite>()->shaderName = "no such program";
    GameObject* untextured = AddSprite(-5, 0, 0, 4.0f, 1, 1, 1, "not loaded.png");
    (void)untextured;
    DrawScene();
    EXPECT_EQ(CountNotBlack(ReadFramebuffer()), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneDraw, CircleOutlineHasRadiusOneInTheSpriteColour)
{
    Open(1280, 720);
    GameObject* object = AddSprite(0, 0, 0, 2.0f, 0, 1, 0);
    Sprite* sprite = object->GetComponent<Sprite>();
    sprite->meshType = 1;
    sprite->shaderName = "debug";
    DrawScene();
    const Blob ring = FindColour(ReadFramebuffer(), 0, 255, 0, 60);
    ASSERT_GT(ring.count, 100);
    // Radius 1 scaled by 2: 65.6 pixels from the centre; the centre stays empty.
    EXPECT_NEAR(ring.width(), 2 * 65.6, 3.0);
    EXPECT_NEAR(ring.height(), 2 * 65.6, 3.0);
    // The upper bound tells an outline from a disc. The circumference is 2 * pi * 65.6, about 412
    // pixels, so a thin line stays in the hundreds, while a filled disc would have about 13500.
    EXPECT_LT(ring.count, 2000);
}

// Draws the same sprite twice and changes only the program, so any difference in the width of the
// white centre comes from the fisheye shader.
TEST_F(SceneDraw, FisheyeSwellsTheMiddleOfTheSprite)
{
    Open(1280, 720);
    // 8 x 8 black with a white 2 x 2 centre.
    std::vector<uint8_t> target;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint8_t v = (x == 3 || x == 4) && (y == 3 || y == 4) ? 255 : 0;
            target.insert(target.end(), {v, v, v, 255});
        }
    ASSERT_TRUE(GlTest::WriteTestImage("target.tga", 8, 8, target));
    Graphics::LoadTexture("target.tga");
    GameObject* object = AddSprite(0, 0, 0, 8.0f, 1, 1, 1, "target.tga");

    DrawScene();
    // The centre is 2 of 8 texels on a sprite 8 units wide, so about 66 pixels. The wide tolerance
    // also takes in some of the blurred edge between white and black.
    const Blob flat = FindColour(ReadFramebuffer(), TextureWhite, TextureWhite, TextureWhite, 40);
    object->GetComponent<Sprite>()->shaderName = "fisheye";
    DrawScene();
    const Blob bulged = FindColour(ReadFramebuffer(), TextureWhite, TextureWhite, TextureWhite, 40);
    ASSERT_GT(flat.count, 0);
    EXPECT_GT(bulged.width(), flat.width() * 1.3);
    // The swelling must be even around the middle: the white patch grows but does not move.
    EXPECT_NEAR(bulged.centreX(), flat.centreX(), 2.0);
}

TEST_F(SceneDraw, TextIsDrawnWhileRunningAndNotWhilePaused)
{
    Open(1280, 720);
    Graphics::LoadFont("ZuvoVuvavi.ttf");
    auto* object = new GameObject();
    object->GetComponent<Transform>()->SetGraphicsScale(Vec3(0.03f, 0.03f, 1.0f));
    auto* text = object->AddComponent(new SpriteText());
    text->SetText("Score 42");
    text->r = text->g = text->b = 1.0f;
    GetObjectManager().AddObject(object);

    // Runs the whole game frame, because the choice between drawing and skipping the text depends
    // on the pause state, which DrawScene does not look at. The framebuffer keeps the picture
    // afterwards and can still be read.
    RunFrame();
    const Blob running = FindColour(ReadFramebuffer(), 255, 255, 255, 40);
    EXPECT_GT(running.count, 500);
    // Centred on the object: 8 characters of about 2.9 world units ... around x = 640.
    EXPECT_NEAR(running.centreX(), 640.0, 30.0);
    EXPECT_LT(running.maxY, 362);  // above the baseline at y = 0, bar descenders

    // The pause is taken back under the name it was set with, so the two strings must match.
    PushPause("test");
    RunFrame();
    EXPECT_EQ(FindColour(ReadFramebuffer(), 255, 255, 255, 40).count, 0);
    PopPause("test");
    RunFrame();
    // The same number of pixels as before shows that the pause left the text's size and place
    // alone.
    EXPECT_EQ(FindColour(ReadFramebuffer(), 255, 255, 255, 40).count, running.count);

    // A second switch, independent of the pause: an inactive text is not drawn in a running game
    // either.
    text->active = false;
    RunFrame();
    EXPECT_EQ(FindColour(ReadFramebuffer(), 255, 255, 255, 40).count, 0);
}

TEST_F(SceneDraw, TextScaleStretchesAlongTheObjectsX)
{
    Open(1280, 720);
    Graphics::LoadFont("ZuvoVuvavi.ttf");
    auto* object = new GameObject();
    object->GetComponent<Transform>()->SetGraphicsScale(Vec3(0.03f, 0.03f, 1.0f));
    object->GetComponent<Transform>()->Update(0.0f);
    auto* text = object->AddComponent(new SpriteText());
    text->SetText("HIT");
    text->r = text->g = text->b = 1.0f;
    GetObjectManager().AddObject(object);

    DrawScene();
    const Blob plain = FindColour(ReadFramebuffer(), 255, 255, 255, 40);
    // The first diagonal element of the matrix stretches along x only, so the width doubles and
    // the height stays. No transform update is needed before the next draw.
    text->scale[0][0] = 2.0f;
    DrawScene();
    const Blob wide = FindColour(ReadFramebuffer(), 255, 255, 255, 40);
    ASSERT_GT(plain.count, 0);
    EXPECT_NEAR(wide.width(), 2.0 * plain.width(), 4.0);
    EXPECT_NEAR(wide.height(), plain.height(), 2.0);
}

TEST_F(SceneDraw, ScreenPassShowsTheFramebufferAsItIs)
{
    Open(1280, 720);
    // Placed away from the centre in both directions, so a mirrored or upside-down copy would not
    // match.
    AddSprite(-6, 3, 0, 3.0f, 1, 0, 0);
    DrawScene();
    const Image scene = ReadFramebuffer();
    Graphics::DrawScreen();
    const Image window = ReadSurface(0, 1280, 720);
    int differing = 0;
    // Every third pixel in each direction gives 427 * 240 = 102480 samples, enough to find a shift
    // while keeping the loop short.
    for (int y = 0; y < 720; y += 3)
        for (int x = 0; x < 1280; x += 3) {
            const GlTest::Pixel a = scene.At(x, y);
            if (!GlTest::Near(window.At(x, y), a.r, a.g, a.b, 2))
                ++differing;
        }
    EXPECT_EQ(differing, 0);
}

// Fraction of sampled pixels where the wave picture differs from the plain one.
double WaveDifference(float gTimeSent, const Vec3& centre)
{
    // Both pictures come from the same framebuffer, so the scene must have been drawn before the
    // call. The program is set at the start each time because the previous call leaves "wave"
    // selected.
    Graphics::SetScreenProgram("screen");
    Graphics::DrawScreen();
    const Image plain = ReadSurface(0, Graphics::FrameViewport().width, Graphics::FrameViewport().height);
    Graphics::SetScreenProgram("wave");
    Graphics::SetWaveCentre(centre);
    // DrawScreen moves the clock on by one step before the shader gets it, so the clock is set one
    // step early: the shader then sees gTimeSent itself.
    Graphics::SetWaveClock(gTimeSent - ScreenPassTimeStep);
    Graphics::DrawScreen();
    const Image waved = ReadSurface(0, Graphics::FrameViewport().width, Graphics::FrameViewport().height);
    int differing = 0;
    int samples = 0;
    for (int y = 0; y < plain.height; y += 4)
        for (int x = 0; x < plain.width; x += 4) {
            const GlTest::Pixel a = plain.At(x, y);
            ++samples;
            if (!GlTest::Near(waved.At(x, y), a.r, a.g, a.b, 3))
                ++differing;
        }
    // At 1280 x 720 there are 320 * 180 = 57600 samples, so a result of 0.005 stands for 288
    // changed ones.
    return static_cast<double>(differing) / samples;
}

TEST_F(SceneDraw, WaveRipplesAroundItsCentreAndIsGoneByTwo)
{
    Open(1280, 720);
    // A field of stripes so any displacement shows.
    for (int i = -9; i <= 9; ++i)
        AddSprite(static_cast<float>(i) * 2.0f, 0, 0, 1.0f, 1, 1, 1)
            ->GetComponent<Transform>()
            ->SetGraphicsScale(Vec3(1.0f, 22.0f, 1.0f));
    // AddSprite updated each transform with a scale of 1. The stripes were stretched to 22 units
    // afterwards, just over the view height of 21.94, so they need another update before they are
    // drawn.
    for (size_t i = 0; i < GetObjectManager().ObjectCount(); ++i)
        GetObjectManager().ObjectAt(i)->GetComponent<Transform>()->Update(0.0f);
    DrawScene();

    const Vec3 centre(0.5f, 0.5f, 0.0f);
    // The ripple must be clearly visible early on and may be faint by 1.0. From 2.0 onwards not
    // one sample may differ.
    EXPECT_GT(WaveDifference(0.3f, centre), 0.005);
    EXPECT_GT(WaveDifference(1.0f, centre), 0.0);
    EXPECT_EQ(WaveDifference(2.0f, centre), 0.0);
    EXPECT_EQ(WaveDifference(7.5f, centre), 0.0);
}

TEST_F(SceneDraw, WiderWindowLetterboxesInsteadOfSquashing)
{
    Open(1280, 600);
    // 600 * 16/9 = 1066 wide, bars of 107 pixels left and right.
    EXPECT_EQ(Graphics::FrameViewport().x, 107);
    EXPECT_EQ(Graphics::FrameViewport().width, 1066);
    // At z = 0 the view is 39.0 units wide and 21.94 high, so a square of 40 covers it up to the
    // edges of the viewport.
    AddSprite(0, 0, 0, 40.0f, 1, 1, 1);  // fills the whole view
    AddSprite(0, 0, 1, 4.0f, 1, 0, 0);   // a square on top
    DrawScene();
    Graphics::DrawScreen();
    const Image window = ReadSurface(0, 1280, 600);

    EXPECT_TRUE(GlTest::Near(window.At(50, 300), 0, 0, 0));
    EXPECT_TRUE(GlTest::Near(window.At(1230, 300), 0, 0, 0));
    // The viewport runs from x = 107 to 1172. The probes at 110 and 1169 are three pixels inside
    // it, and those at 50 and 1230 are in the bars.
    EXPECT_TRUE(GlTest::Near(window.At(110, 300), TextureWhite, TextureWhite, TextureWhite));
    EXPECT_TRUE(GlTest::Near(window.At(1169, 300), TextureWhite, TextureWhite, TextureWhite));
    const Blob square = FindColour(window, TextureWhite, 0, 0, 10);
    ASSERT_GT(square.count, 0);
    // Equal sides show that the picture kept its proportions; the centre must also match the
    // middle of the window, bars included.
    EXPECT_NEAR(square.width(), square.height(), 2.0);
    EXPECT_NEAR(square.centreX(), 640.0, 2.0);
    EXPECT_NEAR(square.centreY(), 300.0, 2.0);
}

TEST_F(SceneDraw, TallerWindowLetterboxesTopAndBottom)
{
    Open(800, 720);
    // 800 * 9/16 = 450 high, bars of 135 pixels above and below.
    EXPECT_EQ(Graphics::FrameViewport().y, 135);
    EXPECT_EQ(Graphics::FrameViewport().height, 450);
    AddSprite(0, 0, 0, 40.0f, 1, 1, 1);
    AddSprite(0, 0, 1, 4.0f, 1, 0, 0);
    DrawScene();
    Graphics::DrawScreen();
    const Image window = ReadSurface(0, 800, 720);
    // The picture takes rows 135 to 584, so rows 60 and 660 are in the bars and row 140 is just
    // inside.
    EXPECT_TRUE(GlTest::Near(window.At(400, 60), 0, 0, 0));
    EXPECT_TRUE(GlTest::Near(window.At(400, 660), 0, 0, 0));
    EXPECT_TRUE(GlTest::Near(window.At(400, 140), TextureWhite, TextureWhite, TextureWhite));
    const Blob square = FindColour(window, TextureWhite, 0, 0, 10);
    ASSERT_GT(square.count, 0);
    EXPECT_NEAR(square.width(), square.height(), 2.0);
}

TEST_F(SceneDraw, ResizeThroughTheEventPumpLetterboxesTheNextFrame)
{
    Open(1280, 720);
    AddSprite(0, 0, 0, 40.0f, 1, 1, 1);
    SDL_SetWindowSize(System::Window(), 1280, 600);
    testing::internal::CaptureStdout();
    // The event is built by hand and passed straight to the handler, so the test does not depend
    // on when the window system reports the new size.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = 1280;
    event.window.data2 = 600;
    System::HandleEvent(event);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("GL_FRAMEBUFFER_COMPLETE\n"), std::string::npos) << output;
    EXPECT_EQ(Graphics::FrameViewport().width, 1066);
    // The camera takes the truncated viewport width, 1066 / 600 = 1.7767, and not exactly 16/9.
    // The field of view stays as it was.
    EXPECT_NEAR(camera->aspect, 1066.0f / 600.0f, 1e-5f);
    EXPECT_EQ(camera->fov, 60.0f);

    DrawScene();
    Graphics::DrawScreen();
    const Image window = ReadSurface(0, 1280, 600);
    EXPECT_TRUE(GlTest::Near(window.At(50, 300), 0, 0, 0));
    EXPECT_TRUE(GlTest::Near(window.At(640, 300), TextureWhite, TextureWhite, TextureWhite));
}

}  // namespace

namespace {

// The framebuffer holds a full white picture, so a black window shows that nothing was copied from
// it. The clocks must advance even so, since they do not depend on the program.
TEST_F(SceneDraw, MissingScreenProgramLeavesTheWindowBlackAndTheClocksRunning)
{
    Open(1280, 720);
    AddSprite(0, 0, 0, 40.0f, 1, 1, 1);
    DrawScene();
    Graphics::SetScreenProgram("not a program");
    const float frameTimeBefore = Graphics::FrameTime();
    const float gTimeBefore = Graphics::WaveClock();
    Graphics::DrawScreen();
    EXPECT_EQ(CountNotBlack(ReadSurface(0, 1280, 720)), 0);
    EXPECT_FLOAT_EQ(Graphics::FrameTime(), frameTimeBefore + ScreenPassTimeStep);
    EXPECT_FLOAT_EQ(Graphics::WaveClock(), gTimeBefore + ScreenPassTimeStep);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneDraw, OpaqueTextureAtFullAlphaDrawsTheSamePixelsAsBlended)
{
    Open(1280, 720);
    // A colour ramp with alpha 255 everywhere, and a half-transparent veil
    // drawn under it so the blend would have something to mix with.
    std::vector<uint8_t> ramp;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ramp.insert(ramp.end(), {static_cast<uint8_t>(x * 17), static_cast<uint8_t>(y * 17),
                                     static_cast<uint8_t>(255 - x * 8), 255});
    std::vector<uint8_t> nearlyOpaque = ramp;
    // Byte 3 is the alpha of the first pixel. One pixel at 254 is enough for the whole texture to
    // count as not opaque.
    nearlyOpaque[3] = 254;
    ASSERT_TRUE(GlTest::WriteTestImage("ramp.tga", 16, 16, ramp));
    ASSERT_TRUE(GlTest::WriteTestImage("nearly.tga", 16, 16, nearlyOpaque));
    ASSERT_TRUE(GlTest::WriteTestImage("veil.tga", 4, 4, GlTest::SolidImage(4, 4, 40, 200, 90, 128)));
    Graphics::LoadTexture("ramp.tga");
    Graphics::LoadTexture("nearly.tga");
    Graphics::LoadTexture("veil.tga");
    EXPECT_TRUE(Graphics::IsOpaqueTexture(Graphics::GetTexture("ramp.tga")));
    EXPECT_TRUE(Graphics::IsOpaqueTexture(Graphics::GetTexture("white.tga")));
    EXPECT_FALSE(Graphics::IsOpaqueTexture(Graphics::GetTexture("nearly.tga")));
    EXPECT_FALSE(Graphics::IsOpaqueTexture(Graphics::GetTexture("veil.tga")));

    AddSprite(0, 0, 0, 12.0f, 1, 1, 1, "veil.tga");
    AddSprite(2.5f, -1.5f, 1.0f, 9.0f, 0.7f, 0.9f, 0.4f, "ramp.tga");
    DrawScene();
    const Image unblended = ReadFramebuffer();
    // Entered again from outside the loader, the same texture is not known
    // to be opaque and is drawn blended.
    Graphics::StoreTexture("ramp.tga", Graphics::GetTexture("ramp.tga"));
    ASSERT_FALSE(Graphics::IsOpaqueTexture(Graphics::GetTexture("ramp.tga")));
    DrawScene();
    const Image blended = ReadFramebuffer();

    // Guards the comparison below, which two empty pictures would pass as well.
    EXPECT_GT(CountNotBlack(blended), 50000);
    size_t differing = 0;
    // Compares every byte with no tolerance: with an alpha of 1 the blend yields exactly the
    // source colour, so leaving it out must not change anything.
    for (size_t i = 0; i < blended.rgb.size(); ++i)
        differing += blended.rgb[i] != unblended.rgb[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneDraw, FrameBegunWithTheBackgroundIsTheClearedFrameDrawnOver)
{
    Open(1280, 720);
    std::vector<uint8_t> ramp;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ramp.insert(ramp.end(), {static_cast<uint8_t>(x * 17), static_cast<uint8_t>(y * 17),
                                     static_cast<uint8_t>(255 - x * 8), 255});
    ASSERT_TRUE(GlTest::WriteTestImage("ramp.tga", 16, 16, ramp));
    Graphics::LoadTexture("ramp.tga");
    // The first frame's depth clear is behind us, as in the running game.
    Graphics::DrawScreen();

    // The background as the game places it, and forms that must keep the clear.
    struct Case {
        const char* name;
        float size;
        float alpha;
        bool covers;
    };
    // At z = -5 the eye is 24 units away and the view is about 49.3 units wide, so a size of 50
    // covers it and 20 does not. An alpha of 0.6 lets the old picture through, whatever the size.
    const Case table[] = {
        {"covering and opaque", 50.0f, 1.0f, true},
        {"smaller than the view", 20.0f, 1.0f, false},
        {"covering but translucent", 50.0f, 0.6f, false},
    };
    for (const Case& c : table) {
        // This object stays on the stack and out of the manager's list. It is handed to the
        // renderer directly and ends with its case.
        GameObject background;
        Transform* transform = background.GetComponent<Transform>();
        transform->graphicsScale = Vec3(c.size, c.size, 0.0f);
        transform->position = Vec3(0.0f, 0.0f, -5.0f);
        transform->Update(0.0f);
        Sprite* sprite = background.AddComponent(new Sprite());
        sprite->SetTexture("ramp.tga");
        sprite->a = c.alpha;
        EXPECT_EQ(Graphics::CoversFrameOpaquely(&background), c.covers) << c.name;

        // Last frame's picture still in the framebuffer; the clear colour black.
        auto drawnOverLeftovers = [&](bool withBackground) {
            // Fills the framebuffer with magenta in place of an old frame, then sets the clear
            // colour back to black. Any spot that is neither cleared nor covered stays magenta.
            glBindFramebuffer(GL_FRAMEBUFFER, Graphics::FrameBuffer());
            glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            if (withBackground) {
                // The two ways to start a frame: BeginFrame is given the background and draws it
                // itself, or it only clears and the background follows as an ordinary sprite. Both
                // must give the same picture.
                Graphics::BeginFrame(&background);
            } else {
                Graphics::BeginFrame();
                Graphics::DrawSprite(&background);
            }
            return ReadFramebuffer();
        };
        const Image reference = drawnOverLeftovers(false);
        const Image begun = drawnOverLeftovers(true);
        EXPECT_GT(CountNotBlack(reference), 100000) << c.name;
        // The ramp cannot produce pure magenta, as its blue is down to 135 where its red reaches
        // 255. A tolerance of 0 therefore finds leftovers and nothing else.
        EXPECT_EQ(FindColour(begun, 255, 0, 255, 0).count, 0) << c.name;
        size_t differing = 0;
        for (size_t i = 0; i < reference.rgb.size(); ++i)
            differing += reference.rgb[i] != begun.rgb[i] ? 1 : 0;
        // The pictures must be equal in all three cases, so skipping the clear may never show, and
        // a background that does not cover the view must still get it.
        EXPECT_EQ(differing, 0u) << c.name;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
