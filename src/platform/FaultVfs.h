#pragma once
// An SQLite file layer that passes everything to the system's and asks the fault seam
// (FileFaults) before each write, flush, truncation and read-write open, so the store's own
// files can be made to fail the way a full or read-only storage fails them.
namespace qm {

// Registers the layer on first use and returns its name for sqlite3_open_v2.
const char* FaultVfsName();
// The errno of the last failure the seam injected since the last call (0 if none); clears it.
int TakeInjectedFault();

}  // namespace qm
