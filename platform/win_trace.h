// The program's diagnostic trace: printf-style lines to standard output.
#pragma once

void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void traceFlush();
