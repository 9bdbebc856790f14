// Compiled with the core's include root alone, as a core file is: the window
// header cannot even be found.
#include "sheet/frmMain.h"
