// Marks on the way from the start of the process to its first picture, for
// finding where a start spends its time. With DK_TRACE_START set (to
// anything but empty) each mark prints one line to standard error:
//   start-trace <monotonic clock, ms> +<ms since the previous mark> <step>
// The clock is CLOCK_MONOTONIC, the one a launcher can read before exec, so
// the time before the first mark (loading the libraries) shows too. Without
// the variable a mark costs one check of a cached flag.
#pragma once

void MarkStartStep(const char* step);
// Whether the marks print: a mark that costs work to take is taken only then.
bool StartTraceWanted();
