#pragma once
// Where Windows names the user's folders (AppData among them), as the
// tests set them up.

inline constexpr const char* ShellFoldersKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
