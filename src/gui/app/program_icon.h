// The program's window icon.
#pragma once

#include <QIcon>
#include <initializer_list>

namespace korvath {

// The program's icon in the given sizes (of those installed for the desktop:
// 16, 24, 32, 48, 64, 128 and 256).
QIcon ProgramIcon(std::initializer_list<int> sizes);

}  // namespace korvath
