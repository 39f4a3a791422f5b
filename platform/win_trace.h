// The program's diagnostic trace: printf-style lines to standard output.
//
// Implements: trace, a printf-style format written to standard output (buffered as the C
// library buffers it), and traceFlush, which writes out what waits. Ours, not Win32 calls.
// Leaves out: levels, files and the debugger's output.
#pragma once

void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void traceFlush();
