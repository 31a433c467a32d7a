#pragma once

// What the pixels of an exported video mean, so that the file can say it: how many bits a colour
// the frames have, and for an HDR test the transfer the wall's processor decodes and whether the
// codes are already at narrow range. A file that says it lets players and processors switch to
// HDR on their own.
struct VideoSignal
{
    enum class Transfer
    {
        Sdr, // the pictures of every other test, untagged as they always were
        Pq,  // SMPTE ST 2084, BT.2020 primaries
        Hlg  // ITU-R BT.2100 hybrid log-gamma, BT.2020 primaries
    };

    // 8 or 10.
    int Bits = 8;
    Transfer Curve = Transfer::Sdr;
    // The HDR codes run from black at 64 to white at 940 (at 10 bits) instead of 0 to 1023. They
    // are written as they are and the file says narrow range; they are never narrowed again.
    bool IsNarrowRange = false;

    bool IsHdr() const { return Curve != Transfer::Sdr; }
    // The default of the files written so far: nothing to convert and nothing to say.
    bool IsPlain() const { return Bits == 8 && !IsHdr(); }
};
