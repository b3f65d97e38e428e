#include "platform/sim/SimDesktop.h"

TSimDesktop::TSimDesktop()
    : Sound(Clock, Files),
      Processes(Clock),
      MessageBoxes(Clock),
      Windows(Clock, Mouse),
      platform_{Screen, Mouse, Mouse, Clipboard, Sound, Registry, Environment, Locale,
                Files, Processes, MessageBoxes, FolderBrowser, Clock, Windows, PathRules} {}
