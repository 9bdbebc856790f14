// The colours of the program's look.
//
// The style is dark: a near-black blue-grey backdrop with a faint woven
// texture, panels of dark slate edged by a thin bronze bevel (the pictures of
// gui/toolkit/artwork.h), yellow titles, cyan labels and white-on-black boxes,
// dark slate buttons with a bronze edge.
#pragma once

#include <QColor>

namespace korvath::look {

inline const QColor kTitleColour{255, 255, 0};      // section and window titles
inline const QColor kLabelColour{0, 255, 255};      // field labels and captions
inline const QColor kWarningColour{255, 0, 0};      // the count of choices left
inline const QColor kBoxTextColour{255, 255, 255};  // text in boxes and on buttons
inline const QColor kBoxColour{0, 0, 0};            // boxes and lists
inline const QColor kPaperColour{255, 255, 255};    // the print preview's page
inline const QColor kInkColour{0, 0, 0};            // and its text
inline const QColor kBronze{164, 118, 58};          // edges of buttons and frames
inline const QColor kBronzeDark{92, 62, 28};        // edges of framed boxes
inline const QColor kSelectionColour{40, 90, 140};  // selected text and list rows
inline const QColor kSlateColour{44, 53, 66};       // scroll bars and menu bars
inline const QColor kScrollArrowColour{220, 225, 235};
inline const QColor kMenuTextColour{230, 232, 238};
inline const QColor kUnmetColour{130, 130, 130};         // a class the character does not qualify for
inline const QColor kFocusColour{236, 196, 96};          // the frame around the box with the focus
inline const QColor kDisabledTextColour{120, 120, 120};  // text of disabled buttons and lists
inline const QColor kDisabledFaceColour{34, 39, 46};     // the face of disabled buttons and lists

// The pictures': the backdrop's dark gradient, slate panels, bright bronze,
// and teal.
inline const QColor kBackdropTop{22, 27, 36};
inline const QColor kBackdropBottom{12, 15, 21};
inline const QColor kSlateLight{44, 54, 68};
inline const QColor kSlateDark{28, 35, 45};
inline const QColor kBronzeLight{214, 168, 96};
inline const QColor kTeal{46, 140, 150};

// The odds chart's: bars in teal, the batch's marks in amber, the mean in the
// yellow of the titles, the axis in bronze.
inline const QColor& kChartBackground = kBoxColour;
inline const QColor& kChartEdge = kBronzeDark;
inline const QColor& kBarColour = kTeal;
inline const QColor kBarTopColour{120, 205, 214};
inline const QColor kObservedColour{255, 170, 60};
inline const QColor& kMeanColour = kTitleColour;
inline const QColor& kAxisColour = kBronze;
inline const QColor kGridColour{60, 60, 60};
inline const QColor kFaintTextColour{170, 170, 170};
inline const QColor kWorkingColour{230, 190, 110};

}  // namespace korvath::look
