#pragma once
// The time of day as a fraction of a day, to the hundredth of a second, as the run-time library
// gives it: the bar's time bases and the changers' intervals are counted in it.
double TimeOfDay();
