// Signals of the terminal layer: termination and resize noted for the key reader, and the
// terminal reset on a crash. Internal to platform/.
#pragma once

namespace platform::signals {

// The descriptor that becomes readable when a noted signal arrives (-1 before set-up).
int WakeFd();
// Creates the wake pipe and installs the SIGWINCH handler (once).
void InstallResizeHandler();
// Installs the SIGTERM, SIGHUP and SIGINT handlers that note the signal.
void InstallTerminationHandlers();
// Installs the crash handlers (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) that reset the
// terminal with one write and then let the signal take its course.
void InstallCrashHandlers();
// The termination signal noted since the last call, 0 when none; empties the wake pipe.
int TakeTerminationSignal();
// The termination signal noted and not yet taken, 0 when none; no system call.
int PendingTerminationSignal();
// Whether the window size changed since the last call.
bool TakeResize();
// The bytes a crash handler writes to put the terminal back; empty turns the reset off.
// Copied into static storage, so that a handler can write it without allocating.
void SetEmergencyReset(const char* bytes, int length);

}  // namespace platform::signals
