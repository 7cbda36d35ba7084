#pragma once
// The program's start sequence on the installed host: a second copy hands over to the first and
// ends; the first copy creates its windows in order, shows the bar and runs the message loop.
// Always returns exit code 0.
int RunProgram();
