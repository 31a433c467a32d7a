/*
 * Leaves both streams as they are and returns exit codes unchanged.
 */
#include "app/StandardStreams.h"

StandardStreams::StandardStreams() = default;

StandardStreams::~StandardStreams() = default;

int StandardStreams::Finish(int pExitCode)
{
    return pExitCode;
}
