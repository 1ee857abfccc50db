// X and the browser: the SDL 1.2 compatibility library on SDL 2 presents through OpenGL by
// default, which costs many times more than the plain software path wherever OpenGL is
// itself drawn in software (virtual and remote displays, machines without a graphics
// driver): the window is small and unscaled, so the software path loses nothing. The
// original library ignores these names; a value the user set stays.
#include "app/SoftwarePresent.h"

#include <cstdlib>

void PreferSoftwarePresent()
{
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}
