// Start-up timing in the benchmark build: with ZARNELO_EXIT_AFTER_FIRST_PAINT=1 the program ends once its first picture is on the screen.
#pragma once

namespace platform::qt {
class QtWindowHost;
}

namespace start {

#ifdef ZARNELO_MEASURE_FIRST_PAINT
// When the variable is set, has the host end the process with code 0 right after the first
// paint of a shown window reached the window system. The X server handles the flushed
// requests before it sees the connection close, so the picture reaches the screen.
void exitAfterFirstPaintIfAsked(platform::qt::QtWindowHost& host);
#else
// The program built without the benchmarks (ZARNELO_BENCHMARKS) has no such exit.
inline void exitAfterFirstPaintIfAsked(platform::qt::QtWindowHost&) {}
#endif

}  // namespace start
