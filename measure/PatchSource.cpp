/*
 * Stores the connection state and last patch before signalling them, dropping repeated states but
 * handing on repeated patches.
 */
#include "measure/PatchSource.h"

PatchSource::PatchSource(QObject* pParent) : QObject(pParent) {}

void PatchSource::SetState(State pState)
{
    if (Now == pState)
        return;
    Now = pState;
    Q_EMIT StateChanged(Now);
}

void PatchSource::Deliver(const Patch& pPatch)
{
    Last = pPatch;
    IsPatchKnown = true;
    Q_EMIT PatchReceived(Last);
}
