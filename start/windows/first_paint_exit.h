// Start-up timing in the Windows benchmark build: with ZARNELO_EXIT_AFTER_FIRST_PAINT=1 the
// program ends once the main window has painted for the first time while shown.
#pragma once

namespace start::windows {

#ifdef ZARNELO_MEASURE_FIRST_PAINT
// When the variable is set, watches the window thread's sent messages and ends the process
// with code 0 as the shown main window's first WM_PAINT (UpdateWindow's) returns.
void exitAfterFirstPaintIfAsked();
#else
// The program built without the benchmarks (ZARNELO_BENCHMARKS) has no such exit.
inline void exitAfterFirstPaintIfAsked() {}
#endif

}  // namespace start::windows
