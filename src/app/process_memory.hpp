#pragma once
// This process's memory as the system counts it, for --stats and the soak. Linux only; 0
// elsewhere.
namespace hop::app {

// Resident memory now, in megabytes.
double residentMb();
// The most resident memory since the process started, in megabytes.
double peakResidentMb();

}  // namespace hop::app
