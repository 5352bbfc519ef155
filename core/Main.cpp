// Program entry: SDL's entry wrapper calls SDL_main.
#include <SDL.h>

int main(int argc, char* argv[])
{
    (void)argc;
    (void)argv;
    return 0;
}
