/*
 * Defines the category the header declares, under the name "korvath".
 */
#include "gui/toolkit/logging.h"

Q_LOGGING_CATEGORY(lcKorvath, "korvath")
