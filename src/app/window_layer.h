// Included first by every header of the window layer. The core library is
// built without KORVATH_WINDOW_LAYER, so a core file that includes a window
// header stops here, with this message, rather than somewhere inside Qt.
#pragma once

#ifndef KORVATH_WINDOW_LAYER
#error "A window header is included from the core: the core must stay free of windows and Qt."
#endif
