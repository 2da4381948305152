#pragma once

// The console's reset and power buttons as requests. The callbacks run in interrupt context, so
// each only notes its button; the frame loop, other parts' blocking loops and the loading
// screen's draw pass read the requests and carry them out, never while a save runs. Every
// reading first hands on the presses the host's signals noted (HostSignals).

// Registered with the console; each only notes its button.
void ResetCallback();
void PowerCallback();
bool IsResetRequested();
bool IsShutDownRequested();
// Forgets both requests: a run starts with none.
void ClearResetAndPowerRequests();
