#pragma once
// Figures of the running process that the window's bench prints: how long since the kernel
// started it, and its peak resident memory. Linux (/proc); elsewhere they read -1.

namespace desktop {

// Milliseconds since the kernel started this process. It keeps the start in clock ticks since
// boot (a hundredth of a second here), rounded down, so the figure may read up to a tick long,
// never short. Negative where /proc cannot tell.
double sinceProcessStartMs();

// The process's peak resident memory in megabytes (VmHWM), or -1.
double peakResidentMb();

}  // namespace desktop
