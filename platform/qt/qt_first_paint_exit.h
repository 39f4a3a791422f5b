// Start-up timing in the benchmark build: with ZARNELO_EXIT_AFTER_FIRST_PAINT=1 the program ends once its first picture is on the screen.
#pragma once

class QWindow;

namespace platform::qt {

#ifdef ZARNELO_MEASURE_FIRST_PAINT
// Called by the window surface after each flush: notes the first one made while it is shown
// on the screen. Does nothing unless the variable is set.
void noteClientPainted(const QWindow* surface);
// Called by the window host when Qt has finished a paint and flushed it to the window
// system (after processEvents, after a present): exits with code 0 if the first shown
// paint has been made. The X server handles the flushed requests before it sees the
// connection close, so the picture reaches the screen.
void exitIfFirstPaintShown();
#else
// The program built without the benchmarks (ZARNELO_BENCHMARKS) has no such exit.
inline void noteClientPainted(const QWindow*) {}
inline void exitIfFirstPaintShown() {}
#endif

}  // namespace platform::qt
