/* Looks at a 1280x720 screenshot of the arena (binary PPM, as ImageMagick's
 * "convert shot.png shot.ppm" writes it) the way the camera lays it out:
 * 32.82 pixels per world unit, the origin at the centre.
 *   arena_look arena SHOT.ppm   checks the background, the chain walls, the
 *                               four octopuses near their start squares and
 *                               the four score texts; exit 0 when all are there
 *   arena_look red SHOT.ppm     prints the mean x of the red octopus's pixels
 *                               inside the walls, or -1 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int width, height;
static unsigned char* rgb;

static int ReadPpm(const char* path)
{
    FILE* file = fopen(path, "rb");
    int max = 0;
    if (!file || fscanf(file, "P6 %d %d %d", &width, &height, &max) != 3 || max != 255) {
        fprintf(stderr, "arena_look: %s is not a binary PPM\n", path);
        return 0;
    }
    fgetc(file);
    rgb = malloc((size_t)width * height * 3);
    const size_t got = fread(rgb, 1, (size_t)width * height * 3, file);
    fclose(file);
    return got == (size_t)width * height * 3;
}

static int PixelX(double x) { return (int)(640.0 + x * 1280.0 / 39.0 + 0.5); }
static int PixelY(double y) { return (int)(360.0 - y * 720.0 / 21.94 + 0.5); }

typedef int (*Kind)(int r, int g, int b);
/* The octopus's red, not the pure red of the countdown, the pie or the bubbles. */
static int Red(int r, int g, int b) { return r > 150 && g > 25 && g < 100 && b > 25 && b < 100 && abs(g - b) < 20; }
static int White(int r, int g, int b) { return r > 200 && g > 200 && b > 215 && abs(r - b) < 25; }
static int Blue(int r, int g, int b) { return b > 170 && r < 100 && g < 140; }
static int Yellow(int r, int g, int b) { return r > 200 && g > 150 && b < 80; }
static int Black(int r, int g, int b) { return r + g + b < 30; }
static int Steel(int r, int g, int b) { return b > r + 12 && b > g + 4; }
static int Sand(int r, int g, int b) { return r > 150 && g > 130 && b > 80 && r >= b; }

static int Count(int x0, int y0, int x1, int y1, Kind kind)
{
    int count = 0;
    for (int y = y0 < 0 ? 0 : y0; y <= y1 && y < height; ++y)
        for (int x = x0 < 0 ? 0 : x0; x <= x1 && x < width; ++x) {
            const unsigned char* p = rgb + ((size_t)y * width + x) * 3;
            count += kind(p[0], p[1], p[2]);
        }
    return count;
}

static int failures;
static void Expect(const char* what, int count, int least)
{
    printf("%-26s %6d (at least %d)%s\n", what, count, least, count >= least ? "" : "  <- MISSING");
    failures += count < least;
}

int main(int argc, char** argv)
{
    if (argc != 3 || !ReadPpm(argv[2])) {
        fprintf(stderr, "usage: arena_look arena|red SHOT.ppm\n");
        return 2;
    }
    if (width != 1280 || height != 720) {
        printf("the shot is %dx%d, not 1280x720\n", width, height);
        return 1;
    }
    if (strcmp(argv[1], "red") == 0) {
        long sum = 0, n = 0;
        for (int y = PixelY(9.5); y <= PixelY(-9.5); ++y)
            for (int x = PixelX(-14.5); x <= PixelX(14.5); ++x) {
                const unsigned char* p = rgb + ((size_t)y * width + x) * 3;
                if (Red(p[0], p[1], p[2])) {
                    sum += x;
                    ++n;
                }
            }
        printf("%ld\n", n > 10 ? sum / n : -1L);
        return 0;
    }

    Expect("sand", Count(PixelX(-8), PixelY(-8.5), PixelX(-6), PixelY(-9.5), Sand), 1000);
    const int rows = PixelY(-9.0) - PixelY(9.0), columns = PixelX(13.0) - PixelX(-13.0);
    Expect("left chain", Count(PixelX(-15.5) - 6, PixelY(9.0), PixelX(-15.5) + 6, PixelY(-9.0), Steel), rows * 3);
    Expect("right chain", Count(PixelX(15.5) - 6, PixelY(9.0), PixelX(15.5) + 6, PixelY(-9.0), Steel), rows * 3);
    Expect("top chain", Count(PixelX(-13), PixelY(10.5) - 6, PixelX(13), PixelY(10.5) + 6, Steel), columns * 3);
    Expect("bottom chain", Count(PixelX(-13), PixelY(-10.5) - 6, PixelX(13), PixelY(-10.5) + 6, Steel), columns * 3);

    /* Octopuses within two units of their start squares. */
    const struct { const char* what; double x, y; Kind kind; } octopuses[] = {
        {"red octopus", -2, 2, Red}, {"white octopus", 2, 2, White},
        {"blue octopus", -2, -2, Blue}, {"yellow octopus", 2, -2, Yellow}};
    for (int i = 0; i < 4; ++i) {
        const int cx = PixelX(octopuses[i].x), cy = PixelY(octopuses[i].y), reach = 66;
        Expect(octopuses[i].what, Count(cx - reach, cy - reach, cx + reach, cy + reach, octopuses[i].kind), 20);
    }

    /* Black glyphs standing on each text's baseline, the chain's column left out. */
    const struct { const char* what; double x, y; } texts[] = {
        {"Red Score text", -16, 5}, {"White Score text", 16, 5},
        {"Blue Score text", -16, -5}, {"Yellow Score text", 16, -5}};
    for (int i = 0; i < 4; ++i) {
        const int cx = PixelX(texts[i].x), baseline = PixelY(texts[i].y);
        const int x0 = texts[i].x < 0 ? cx - 90 : PixelX(15.0) + 10;
        const int x1 = texts[i].x < 0 ? PixelX(-15.0) - 10 : cx + 90;
        Expect(texts[i].what, Count(x0, baseline - 30, x1, baseline + 2, Black), 300);
    }
    return failures ? 1 : 0;
}
