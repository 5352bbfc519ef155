/* Takes the keyboard focus away from a window for a while, then gives it
 * back: maps a small window of its own, focuses it, waits, focuses the given
 * window again. Usage: focus_away WINDOW-ID MILLISECONDS */
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: focus_away WINDOW-ID MILLISECONDS\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "focus_away: cannot open display\n");
        return 1;
    }
    const Window game = (Window)strtoul(argv[1], NULL, 0);
    const long ms = strtol(argv[2], NULL, 10);
    const Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 16, 16, 0, 0, 0);
    XMapRaised(display, other);
    XSync(display, False);
    usleep(200000);
    XSetInputFocus(display, other, RevertToParent, CurrentTime);
    XSync(display, False);
    usleep((useconds_t)(ms * 1000));
    XDestroyWindow(display, other);
    XSetInputFocus(display, game, RevertToParent, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
