#pragma once
// The file system of the machine the process runs on, for tools (and their
// tests) that need no other platform service. The backend library of the
// build defines it: platform/win32 on Windows, platform/posix elsewhere
// (CMake target framlet_host_files).

class IFileSystem;

IFileSystem& HostFileSystem();
