// The look of the program's windows, for a window that wants all of it: the
// places in twips, the colours, fonts and palettes, the style sheets, the
// buttons, the background pictures, the labels and boxes, and the busy
// pointer. Each has a header of its own.
#pragma once

#include "gui/toolkit/artwork.h"
#include "gui/toolkit/backgrounds.h"
#include "gui/toolkit/busy_pointer.h"
#include "gui/toolkit/button_icons.h"
#include "gui/toolkit/button_look.h"
#include "gui/toolkit/colours.h"
#include "gui/toolkit/controls.h"
#include "gui/toolkit/fonts.h"
#include "gui/toolkit/palettes.h"
#include "gui/toolkit/style_sheets.h"
#include "gui/toolkit/twips.h"
