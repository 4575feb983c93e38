#pragma once

namespace ovl::cli {

// On Windows, the command line's edge with the console window. Elsewhere both do nothing.
//
// A program built for the window has no console of its own: when one was started from a
// console with a command, AttachParentConsole sends its output there, unless the output is
// already redirected to a file or a pipe.
void AttachParentConsole();
// The console shows UTF-16 whatever its code page (850 in a French cmd.exe): text written to
// std::cout and std::cerr that reaches a console window goes there as UTF-16. Redirected
// output keeps its UTF-8 bytes.
void WriteConsoleAsUnicode();
// Whether stderr is a console or terminal, where progress is drawn as a bar.
bool ErrorIsTerminal();

} // namespace ovl::cli
