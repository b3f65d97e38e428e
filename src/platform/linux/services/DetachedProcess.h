#pragma once
// Starting a program that outlives us: spawned with an argument vector (no
// shell), in a session of its own, reaped by a thread of ours when it ends
// first so that it is never our zombie, with nothing of ours open but what
// it is given.

#include <functional>
#include <string>
#include <vector>

// Called on the reaping thread when the program ends before us, with its
// wait status (as waitpid gives it).
using TDetachedEnd = std::function<void(int status)>;

// `argv[0]` is the program: a path, or a name looked up in PATH (before the
// spawn). `standardInput` and `standardOutput` become its descriptors 0 and 1
// (-1: /dev/null); its error output goes to /dev/null. False when the
// program is not found or no process could be made; how it ends later is
// told to `onEnd` alone, if given (never when no thread could reap it).
bool StartDetached(const std::vector<std::string>& argv, int standardInput = -1,
                   int standardOutput = -1, TDetachedEnd onEnd = {});

// The executable file `name` names: itself when it holds a slash, else the
// first match in PATH; empty when there is none.
std::string FindProgram(const std::string& name);
