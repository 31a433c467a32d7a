/*
 * Turns a count of finished frames into a progress text that overwrites itself on a terminal
 * stream. Update takes the elapsed time from a clock started in the constructor, has Line and
 * Duration build the text, and records when and how long it was shown. Finish closes that line and
 * clears the record.
 */
#include "export/ExportProgress.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr qint64 ShortestInterval = 250; // ms
} // namespace

QString ExportProgress::Duration(qint64 pSeconds)
{
    if (pSeconds < 60)
        return tr("%1 s").arg(pSeconds);
    if (pSeconds < 3600)
        return tr("%1 min %2 s").arg(pSeconds / 60).arg(pSeconds % 60, 2, 10, QLatin1Char('0'));
    return tr("%1 h %2 min").arg(pSeconds / 3600).arg(pSeconds / 60 % 60, 2, 10, QLatin1Char('0'));
}

QString ExportProgress::Line(qint64 pWritten, qint64 pTotal, double pSeconds)
{
    const QString Frames = tr("%1 of %2 frames").arg(pWritten).arg(pTotal);
    // The negated test also turns away NaN, so the rate below is above zero and safe to divide by.
    if (pWritten <= 0 || !(pSeconds > 0.0))
        return Frames;
    const double Rate = double(pWritten) / pSeconds;
    // Slow exports (8K frames, say) show a tenth; fast ones would only flicker with it.
    const QString RateText =
        Rate < 10.0 ? QString::number(Rate, 'f', 1) : QString::number(std::llround(Rate));
    // Rounded up, so unfinished work doesn't show 0 s: 100 of 250 frames in 8 s give 12.5 a second
    // and 12 s left.
    const qint64 Left = static_cast<qint64>(std::ceil(double(std::max<qint64>(pTotal - pWritten, 0)) / Rate));
    return tr("%1, %2 frames a second, %3 left").arg(Frames, RateText, Duration(Left));
}

ExportProgress::ExportProgress(std::FILE* pStream, qint64 pTotal) : Stream(pStream), Total(pTotal)
{
    Clock.start();
}

ExportProgress::~ExportProgress()
{
    Finish();
}

void ExportProgress::Update(qint64 pWritten)
{
    if (Stream == nullptr)
        return;
    const qint64 Now = Clock.elapsed();
    // A negative ShownAt means no line is open, which lets the first call through.
    if (ShownAt >= 0 && pWritten < Total && Now - ShownAt < ShortestInterval)
        return;
    ShownAt = Now;
    QString Text = QStringLiteral("lumicheck: ") + Line(pWritten, Total, double(Clock.nsecsElapsed()) / 1e9);
    // A shorter line than the one before would leave the end of that one standing.
    const qsizetype Length = Text.size();
    if (Length < ShownLength)
        Text += QString(ShownLength - Length, QLatin1Char(' '));
    // The length without padding: those blanks need no erasing next time.
    ShownLength = Length;
    std::fprintf(Stream, "\r%s", qUtf8Printable(Text));
    std::fflush(Stream);
}

void ExportProgress::Finish()
{
    if (Stream == nullptr || ShownAt < 0)
        return;
    std::fputc('\n', Stream);
    std::fflush(Stream);
    ShownAt = -1;
    ShownLength = 0;
}
