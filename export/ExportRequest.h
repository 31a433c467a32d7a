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
        Mp4          // H.264 in MP4, or H.265 at 10 bits a colour
    };
    QString FileName;
    Kind Type = Kind::Png;
    // Empty until known: from --size, or the screen's size once the application runs.
    QSize Size;
    int Frames = 0;
    double FramesPerSecond = 0.0;
    // The stored aging program instead of the test mode's picture.
    bool IsAging = false;
    // No progress line, even on a terminal (--quiet).
    bool IsQuiet = false;

    bool IsVideo() const { return Type != Kind::Png; }
};
