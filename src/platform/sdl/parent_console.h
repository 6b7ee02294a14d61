// parent_console.h -- kubra.exe's messages in the console it was started from, on Windows
//
// kubra.exe is a program of Windows' graphical subsystem, so that a double-click opens no
// console window beside the game's; such a program starts without a console. Started from one
// (cmd, PowerShell), it still tells --help, --version and its errors there.
#pragma once

namespace kubra::sdl {

// Called first by main: standard output and standard error, where nobody redirected them, go
// to the console of the program that started the game, if it has one.
void reach_parent_console();

}  // namespace kubra::sdl
