#pragma once

// Uniform random component tolerance in [0, percent / 100), in steps of percent / 1e6.
// Each thread draws from its own generator, seeded from the system on the thread's first
// call, so no state is shared between threads.
double randomTolerance (double percent);
