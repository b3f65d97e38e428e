#pragma once
// The program's icons, drawn at start-up (the Windows program has them as
// resources of the same names and designs).

#include <QIcon>

#include <string>

// "MAINICON": the crosshair frame; "MAGNIFIER": the lens. A null icon for
// other names.
QIcon ProgramIcon(const std::string& name);
