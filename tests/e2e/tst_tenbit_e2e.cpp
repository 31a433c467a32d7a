// Pictures at 10 bits a colour on the real program, read back from the X server exactly: on a
// screen of depth 30 the window must hold the 10-bit levels as they are; on one of depth 24 the
// program rounds them to 8 bits itself and says so once.

#include "tests/support/DeepCapture.h"
#include "tests/support/E2eHarness.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <array>
#include <functional>

using LevelList = QList<std::array<int, 3>>;

namespace
{
// The part of the screen a test looks at: the upper right, away from the panel at the bottom left.
QRect Watched(QSize pScreen)
{
    return QRect(pScreen.width() / 2, 0, pScreen.width() / 2, pScreen.height() / 2);
}

std::array<int, 3> Levels(const QImage& pImage, int pX, int pY)
{
    const quint32 Pixel = reinterpret_cast<const quint32*>(pImage.constScanLine(pY))[pX];
    if (pImage.format() == QImage::Format_RGB30)
        return {int(Pixel >> 20 & 0x3FF), int(Pixel >> 10 & 0x3FF), int(Pixel & 0x3FF)};
    return {int(Pixel >> 16 & 0xFF), int(Pixel >> 8 & 0xFF), int(Pixel & 0xFF)};
}

QString Text(const std::array<int, 3>& pLevels)
{
    return QStringLiteral("(%1,%2,%3)").arg(pLevels[0]).arg(pLevels[1]).arg(pLevels[2]);
}

// Every pixel of pArea has one of pAllowed, and each of pAllowed is there.
QString OnlyLevels(const QImage& pScreen, QRect pArea, const LevelList& pAllowed)
{
    LevelList Seen;
    for (int Y = pArea.top(); Y <= pArea.bottom(); ++Y)
        for (int X = pArea.left(); X <= pArea.right(); ++X)
        {
            const std::array<int, 3> At = Levels(pScreen, X, Y);
            if (!pAllowed.contains(At))
                return QStringLiteral("(%1,%2) is %3").arg(X).arg(Y).arg(Text(At));
            if (!Seen.contains(At))
                Seen.append(At);
        }
    for (const std::array<int, 3>& Level : pAllowed)
        if (!Seen.contains(Level))
            return QStringLiteral("no pixel is %1").arg(Text(Level));
    return QString();
}

// Captures until pCheck accepts the screen or the time is up; what is still wrong, or nothing.
QString WaitForDeepScreen(const std::function<QString(const QImage&)>& pCheck, QImage* pLast = nullptr)
{
    const QDeadlineTimer Deadline(E2eHarness::DefaultTimeLimit);
    QString Mismatch;
    for (;;)
    {
        const QImage Screen = DeepCapture::Root(&Mismatch);
        if (!Screen.isNull())
            Mismatch = pCheck(Screen);
        if (pLast != nullptr)
            *pLast = Screen;
        if (Mismatch.isEmpty() || Deadline.hasExpired())
            return Mismatch;
        QThread::msleep(100);
    }
}

QStringList Run(int pBits, const QStringList& pMore)
{
    return QStringList{QStringLiteral("--set"), QStringLiteral("DisplaySetting/BitDepth=%1").arg(pBits)} +
           pMore;
}

QStringList Gray(int pBright)
{
    return {QStringLiteral("--pattern"), QStringLiteral("gray"),
            QStringLiteral("--set"),     QStringLiteral("GrayTest/GrayColor=3"),
            QStringLiteral("--set"),     QStringLiteral("GrayTest/GrayBright=%1").arg(pBright)};
}

// Every pixel of pArea is the grey level pLevelAt(column from the area's left edge).
QString GreyColumns(const QImage& pScreen, QRect pArea, const std::function<int(int)>& pLevelAt)
{
    for (int Y = pArea.top(); Y <= pArea.bottom(); ++Y)
        for (int X = pArea.left(); X <= pArea.right(); ++X)
        {
            const int Level = pLevelAt(X - pArea.left());
            const std::array<int, 3> At = Levels(pScreen, X, Y);
            if (At != std::array<int, 3>{Level, Level, Level})
                return QStringLiteral("(%1,%2) is %3, not %4").arg(X).arg(Y).arg(Text(At)).arg(Level);
        }
    return QString();
}

const QString Warning = QStringLiteral("shows 8 bits per colour: 10-bit levels are rounded.");
} // namespace

class TenBitTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase()
    {
        QString Error;
        QVERIFY2(!DeepCapture::Root(&Error).isNull(), qPrintable(Error));
    }

    // On a screen of depth 30, the window holds the picture's 10-bit levels exactly. The gray of
    // 43 tells the program's widening (173) from the toolkit's copy of the top bits (172).
    void DepthThirty_data()
    {
        QTest::addColumn<QStringList>("Arguments");
        QTest::addColumn<LevelList>("Expected");
        QTest::newRow("gray 128") << Run(10, Gray(128)) << LevelList{{514, 514, 514}};
        QTest::newRow("gray 43") << Run(10, Gray(43)) << LevelList{{173, 173, 173}};
        QTest::newRow("checkerboard") << Run(10, {QStringLiteral("--pattern"), QStringLiteral("checker")})
                                      << LevelList{{0, 0, 0}, {1023, 1023, 1023}};
    }

    void DepthThirty()
    {
        if (DeepCapture::Depth() != 30)
            QSKIP("needs an X screen of depth 30");
        QFETCH(QStringList, Arguments);
        QFETCH(LevelList, Expected);
        E2eHarness Program;
        Program.SetArguments(Arguments);
        E2E_VERIFY(Program.Start(), Program);
        const QString Mismatch = WaitForDeepScreen(
            [&](const QImage& pScreen) { return OnlyLevels(pScreen, Watched(pScreen.size()), Expected); });
        QVERIFY2(Mismatch.isEmpty(), qPrintable(Mismatch));
        QVERIFY2(!Program.ErrorOutput().contains(Warning), qPrintable(Program.ErrorOutput()));
    }

    // The pictures with levels of their own at 10 bits: on a test area 1024 columns wide the white
    // gradient shows every code 0 to 1023 in column order, and low-gray band k has code k.
    void NativeLevels_data()
    {
        QTest::addColumn<QStringList>("Arguments");
        QTest::addColumn<int>("Bands");
        const QStringList Area{QStringLiteral("--area"), QStringLiteral("0,0,1024,384")};
        QTest::newRow("gradient, white")
            << Run(10, QStringList{QStringLiteral("--pattern"), QStringLiteral("gradient"),
                                   QStringLiteral("--set"), QStringLiteral("GradientTest/GradientColor=3")} +
                           Area)
            << 1024;
        QTest::newRow("low gray, white, 16 bands")
            << Run(10, QStringList{QStringLiteral("--pattern"), QStringLiteral("low-gray"),
                                   QStringLiteral("--set"), QStringLiteral("LowGrayTest/Channel=3"),
                                   QStringLiteral("--set"), QStringLiteral("LowGrayTest/Steps=16")} +
                           Area)
            << 16;
    }

    void NativeLevels()
    {
        if (DeepCapture::Depth() != 30)
            QSKIP("needs an X screen of depth 30");
        QFETCH(QStringList, Arguments);
        QFETCH(int, Bands);
        E2eHarness Program;
        Program.SetArguments(Arguments);
        E2E_VERIFY(Program.Start(), Program);
        const QString Mismatch = WaitForDeepScreen([&](const QImage& pScreen) {
            return GreyColumns(pScreen, QRect(0, 0, 1024, 384),
                               [&](int pColumn) { return pColumn * Bands / 1024; });
        });
        QVERIFY2(Mismatch.isEmpty(), qPrintable(Mismatch));
    }

    // At 8 bits the pictures are as before; what a screen of depth 30 makes of them is the
    // toolkit's and the X server's business. Only that each level stays its own 8-bit value is
    // checked, and what the screen holds is told.
    void EightBitsAtDepthThirty()
    {
        if (DeepCapture::Depth() != 30)
            QSKIP("needs an X screen of depth 30");
        E2eHarness Program;
        Program.SetArguments(Run(8, Gray(43)));
        E2E_VERIFY(Program.Start(), Program);
        QImage Last;
        const QString Mismatch = WaitForDeepScreen(
            [&](const QImage& pScreen) {
                const std::array<int, 3> At = Levels(pScreen, pScreen.width() - 1, 0);
                // The level that 43 becomes at 10 bits by either rule, 172 or 173.
                return At[0] / 4 == 43 && At[1] == At[0] && At[2] == At[0]
                           ? OnlyLevels(pScreen, Watched(pScreen.size()), {At})
                           : QStringLiteral("the corner is %1").arg(Text(At));
            },
            &Last);
        QVERIFY2(Mismatch.isEmpty(), qPrintable(Mismatch));
        qInfo("gray 43 at 8 bits shows as %s on a screen of depth 30",
              qPrintable(Text(Levels(Last, Last.width() - 1, 0))));
        QVERIFY2(!Program.ErrorOutput().contains(Warning), qPrintable(Program.ErrorOutput()));
    }

    // On a screen of depth 24 a 10-bit picture is rounded to 8 bits and the operator is told once.
    void DepthTwentyFour()
    {
        if (DeepCapture::Depth() != 24)
            QSKIP("needs an X screen of depth 24");
        E2eHarness Program;
        Program.SetArguments(Run(10, Gray(128)));
        E2E_VERIFY(Program.Start(), Program);
        const QString Mismatch = WaitForDeepScreen([&](const QImage& pScreen) {
            return OnlyLevels(pScreen, Watched(pScreen.size()), {{128, 128, 128}});
        });
        QVERIFY2(Mismatch.isEmpty(), qPrintable(Mismatch));
        // Another picture at 10 bits does not say it again.
        E2E_VERIFY(Program.Key(QStringLiteral("F1")), Program);
        E2E_VERIFY(Program.Key(QStringLiteral("F2")), Program);
        QTest::qWait(500);
        const QString Output = Program.ErrorOutput();
        const QRegularExpression Told(QStringLiteral("^lumicheck: Screen \\S+ ") +
                                          QRegularExpression::escape(Warning) + QStringLiteral("$"),
                                      QRegularExpression::MultilineOption);
        QVERIFY2(Told.match(Output).hasMatch(), qPrintable(Output));
        QCOMPARE(Output.count(Warning), 1);
    }
};

QTEST_MAIN(TenBitTest)
#include "tst_tenbit_e2e.moc"
