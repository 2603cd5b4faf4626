// The toolkit of the window benchmarks, which one of them starts.
#pragma once

// Ends the toolkit when a benchmark started it: called by main once the
// benchmarks have run, while every static object of Qt and of the program
// is still there (at the program's exit some are gone already, and
// deleting the application then fails).
void end_bench_toolkit();
