/* Preloaded into the game: notes the time of every SDL_GL_SwapWindow and
 * writes them (milliseconds since the first, one a line) to the file named
 * by SWAP_CLOCK_FILE when the game ends. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { MaxSwaps = 1 << 20 };
static double swaps[MaxSwaps];
static size_t swapCount;

static double NowMs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

void SDL_GL_SwapWindow(void* window)
{
    static void (*real)(void*);
    if (!real)
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    if (swapCount < MaxSwaps)
        swaps[swapCount++] = NowMs();
}

__attribute__((destructor)) static void WriteSwaps(void)
{
    const char* path = getenv("SWAP_CLOCK_FILE");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (!out)
        return;
    for (size_t i = 0; i < swapCount; ++i)
        fprintf(out, "%.3f\n", swaps[i] - swaps[0]);
    fclose(out);
}
