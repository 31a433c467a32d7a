#include "app/TerminationSignals.h"

// Windows ends a program with window messages and console events, not these signals; closing
// the window or Esc is the orderly way out there.
TerminationSignals::TerminationSignals(QObject* pParent) : QObject(pParent) {}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::SignalArrived() {}
