/*
 * Feeds argument lists to CommandLine::Parse and checks the result it hands back. One table covers
 * which action follows and what text comes with it, another covers the options stored when the
 * program is to run. The remaining tests build results through Rejected and Printed, checking the
 * error wording and the exit code Finish derives from them. The first string in each list is the
 * program name, as in argv.
 */
#include "app/CommandLine.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The parser alone, without an application: what it returns decides output and exit code.
class TestCommandLine : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void outcomes_data();
    void outcomes();
    void screenValue_data();
    void screenValue();
    void rejectedNamesValueAndChoices();
    void finishExitCodes();
};

void TestCommandLine::outcomes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("next");
    QTest::addColumn<QString>("mentioned");

    // The action is compared as an int, so the table column needs no enum type and a mismatch
    // prints both numbers.
    const int Run = int(CommandLine::Action::Run);
    const int Print = int(CommandLine::Action::Print);
    const int Fail = int(CommandLine::Action::Fail);
    QTest::newRow("nothing") << QStringList{u"lumicheck"_s} << Run << QString();
    QTest::newRow("help") << QStringList{u"lumicheck"_s, u"--help"_s} << Print << u"--list-screens"_s;
    // Same arguments as the row before, since a row can look for one fragment only. It stands
    // outside the #ifdef, so the help has to name --remote whether or not the build supports it.
    QTest::newRow("help names remote") << QStringList{u"lumicheck"_s, u"--help"_s} << Print << u"--remote"_s;
#ifdef LUMICHECK_HAVE_REMOTE
    QTest::newRow("remote") << QStringList{u"lumicheck"_s, u"--remote"_s} << Run << QString();
#else
    // A build without the remote control refuses the option, with its reason.
    QTest::newRow("remote") << QStringList{u"lumicheck"_s, u"--remote"_s} << Fail << u"no remote control"_s;
#endif
    QTest::newRow("remote takes no value")
        << QStringList{u"lumicheck"_s, u"--remote=yes"_s} << Fail << u"remote"_s;
    QTest::newRow("short help") << QStringList{u"lumicheck"_s, u"-h"_s} << Print << u"--screen"_s;
    QTest::newRow("help-all") << QStringList{u"lumicheck"_s, u"--help-all"_s} << Print << u"--screen"_s;
    // The valid --screen 2 ahead of --help must not turn the result into Run.
    QTest::newRow("help wins") << QStringList{u"lumicheck"_s, u"--screen"_s, u"2"_s, u"--help"_s} << Print
                               << u"Usage: lumicheck"_s;
    QTest::newRow("version") << QStringList{u"lumicheck"_s, u"--version"_s} << Print << u"lumicheck 1."_s;
    // Listing counts as Run, with no output from the parser; the request is carried in
    // Options.IsListScreens.
    QTest::newRow("list") << QStringList{u"lumicheck"_s, u"--list-screens"_s} << Run << QString();
    QTest::newRow("unknown option") << QStringList{u"lumicheck"_s, u"--bogus"_s} << Fail << u"bogus"_s;
    QTest::newRow("missing value") << QStringList{u"lumicheck"_s, u"--screen"_s} << Fail << u"screen"_s;
    // Unlike the row above, a value is present here but has no characters, and that must be
    // refused too.
    QTest::newRow("empty value") << QStringList{u"lumicheck"_s, u"--screen="_s} << Fail << u"--screen"_s;
    QTest::newRow("positional") << QStringList{u"lumicheck"_s, u"DP-B"_s} << Fail << u"DP-B"_s;
}

void TestCommandLine::outcomes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, next);
    QFETCH(QString, mentioned);
    const CommandLine::Result Parsed = CommandLine::Parse(arguments);
    QCOMPARE(int(Parsed.Next), next);
    // A Run result takes the Output branch, where the text is empty. Its rows expect an empty
    // fragment, which any string contains, so the check below still holds.
    const QString Text = Parsed.Next == CommandLine::Action::Fail ? Parsed.Error : Parsed.Output;
    QVERIFY2(Text.contains(mentioned), qPrintable(Text));
    // Only failures carry an error, only printing results an output.
    QCOMPARE(Parsed.Error.isEmpty(), Parsed.Next != CommandLine::Action::Fail);
    QCOMPARE(Parsed.Output.isEmpty(), Parsed.Next != CommandLine::Action::Print);
}

void TestCommandLine::screenValue_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("isList");
    QTest::newRow("by name") << QStringList{u"lumicheck"_s, u"--screen"_s, u"DP-B"_s} << u"DP-B"_s << false;
    QTest::newRow("with equals") << QStringList{u"lumicheck"_s, u"--screen=2"_s} << u"2"_s << false;
    // A single dash must introduce the long name as well, not a cluster of one-letter options.
    QTest::newRow("single dash") << QStringList{u"lumicheck"_s, u"-screen"_s, u"HDMI-1"_s} << u"HDMI-1"_s
                                 << false;
    QTest::newRow("with list") << QStringList{u"lumicheck"_s, u"--list-screens"_s, u"--screen"_s, u"1"_s}
                               << u"1"_s << true;
    QTest::newRow("last wins") << QStringList{u"lumicheck"_s, u"--screen"_s, u"1"_s, u"--screen"_s, u"2"_s}
                               << u"2"_s << false;
}

void TestCommandLine::screenValue()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, screen);
    QFETCH(bool, isList);
    const CommandLine::Result Parsed = CommandLine::Parse(arguments);
    QCOMPARE(int(Parsed.Next), int(CommandLine::Action::Run));
    QCOMPARE(Parsed.Options.Screen, screen);
    QCOMPARE(Parsed.Options.IsListScreens, isList);
    QVERIFY(!Parsed.Options.IsRemote);
    // The option goes at the end, after any screen value, so it cannot be taken as that value.
    // Only the flag is examined, not Next, because a build without LUMICHECK_HAVE_REMOTE answers
    // this option with Fail.
    QVERIFY(CommandLine::Parse(arguments + QStringList{u"--remote"_s}).Options.IsRemote);
}

void TestCommandLine::rejectedNamesValueAndChoices()
{
    const CommandLine::Result Failed =
        CommandLine::Rejected(u"--screen"_s, u"HDMI-9"_s, {u"1  DP-A"_s, u"2  DP-B"_s});
    QCOMPARE(int(Failed.Next), int(CommandLine::Action::Fail));
    // The rejected value is searched for with its quotation marks, so the message has to set it
    // off from the surrounding words.
    for (const QString& Part : {u"--screen"_s, u"\"HDMI-9\""_s, u"1  DP-A"_s, u"2  DP-B"_s})
        QVERIFY2(Failed.Error.contains(Part), qPrintable(Failed.Error));
}

void TestCommandLine::finishExitCodes()
{
    // A failure ends with 2 and printed text with 0, even when the choices or the text are empty.
    QCOMPARE(CommandLine::Finish(CommandLine::Rejected(u"--screen"_s, u"x"_s, {})), 2);
    QCOMPARE(CommandLine::Finish(CommandLine::Printed(QString())), 0);
}

// No application object is created, so the parser must work from the list it is given and not rely
// on QCoreApplication.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
