#pragma once

#include <QSize>
#include <QString>

// What the command line asked to export.
struct ExportRequest
{
    enum class Kind
    {
        Png,         // one picture
        PngSequence, // numbered PNG files, one per frame; the name holds a counter such as %05d
        Lossless,    // FFV1 in Matroska
        H264         // H.264 in MP4
    };
    QString FileName;
    Kind Type = Kind::Png;
    // Empty until known: from --size, or the screen's size once the application runs.
    QSize Size;
    int Frames = 0;
    double FramesPerSecond = 0.0;

    bool IsVideo() const { return Type != Kind::Png; }
};
