// Program entry: SDL's entry wrapper calls this as SDL_main.
#include "core/System.h"
#include "game/MainLoop.h"

#include <SDL.h>

int main(int argc, char* argv[])
{
    (void)argc;
    (void)argv;
    if (!StartUp()) {
        ShutDown();
        return 1;
    }
    while (System::IsRunning())
        RunFrame();
    ShutDown();
    return 0;
}
