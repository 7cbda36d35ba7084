#pragma once
// Hands the user back to the first copy of the program: finds its application window and
// restores it from its icon or raises it.
void ActivatePreviousInstance();
