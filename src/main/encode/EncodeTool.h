#pragma once
// framlet-encode FORMAT IN OUT: the program's path for one grabbed region,
// with the region read from a PPM or BMP file instead of the screen.

#include <ostream>
#include <string>
#include <vector>

class IFileSystem;

// Runs the tool on `arguments` (without the program name). Returns the exit
// status: 0 on success; 1 when the input cannot be read or the output not
// written (one line on `errors`, no output file left behind); 2 for a wrong
// command line. Files are read and written through `files`.
int RunEncodeTool(const std::vector<std::string>& arguments, IFileSystem& files,
                  std::ostream& errors);
