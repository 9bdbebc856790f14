// The program's one logging category, "korvath", for what goes wrong without
// a word to the player because nothing is lost by it: a picture the cache
// could not keep, a printer that refused a job the print window told of.
// Shown with QT_LOGGING_RULES="korvath.debug=true"; warnings show by default.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcKorvath)
