// Compiled as a core file would be (without the window layer's definition):
// it must not build.
#include "sheet/frmMain.h"
