#pragma once

// A stop asked for from outside while an export runs: a termination signal, or the process that
// started this one going away. The request is a lock-free flag, so that a signal handler may set
// it; the export looks at it between its steps, removes what it has written, keeps the files it
// would have replaced and reports the export cancelled.
namespace ExportCancel
{
// Safe to call from a signal handler.
void Request();
bool IsRequested();
} // namespace ExportCancel
