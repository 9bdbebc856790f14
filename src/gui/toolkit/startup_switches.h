// The optimisations of the start-up. Each stays only while it saves a
// measured share of it: bench/startup.sh switches each off in turn, beside
// the others in one run, and the README gives its table.
#pragma once

namespace korvath {

enum class StartupWork {
  kPictureCache,       // pictures read back from the cache folder ("picture-cache")
  kButtonStyle,        // buttons drawn by a style, not a style sheet ("button-style")
  kBandBackgrounds,    // backgrounds and section panels drawn a band of rows at a time ("band-backgrounds")
  kStripOncePerFrame,  // the splash's strip painted at most once a frame ("strip-frames")
  kComboLook,          // drop-down lists drawn by themselves, not by a style sheet ("combo-look")
  kBuildInWindowFont,  // the sheet built with the window's font as the application's ("build-font")
};

// True, unless the program runs for bench/startup.sh (KORVATH_EXIT_WHEN_SHOWN=1)
// and KORVATH_STARTUP_WITHOUT names `work` (by the name in brackets above).
bool StartupWorkOn(StartupWork work);

}  // namespace korvath
