#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>

// How far a long export is, on one line of the terminal that is rewritten in place. An hour of
// video takes the better part of an hour to write, and an operator facing a silent terminal cannot
// tell a slow export from a stuck one. The line is only for a person watching: a script that reads
// the program's output gets the final line alone, as before.
class ExportProgress
{
    Q_DECLARE_TR_FUNCTIONS(ExportProgress)

  public:
    // What the line says after pWritten of pTotal frames took pSeconds: the frames, and once a
    // rate is known, the frames a second and the time left at that rate.
    static QString Line(qint64 pWritten, qint64 pTotal, double pSeconds);
    // A time left as a person reads it: "42 s", "8 min 05 s", "2 h 07 min".
    static QString Duration(qint64 pSeconds);

    // Writes to pStream, or nowhere when it is null.
    ExportProgress(std::FILE* pStream, qint64 pTotal);
    ~ExportProgress();
    ExportProgress(const ExportProgress&) = delete;
    ExportProgress& operator=(const ExportProgress&) = delete;

    // pWritten frames are done. Shown at the first frame, the last, and in between at most four
    // times a second: a terminal redrawn for every frame would cost more than small frames do.
    void Update(qint64 pWritten);
    // Ends the line, so that whatever follows starts on a line of its own.
    void Finish();

  private:
    std::FILE* Stream;
    qint64 Total;
    QElapsedTimer Clock;
    qint64 ShownAt = -1;
    qsizetype ShownLength = 0;
};
