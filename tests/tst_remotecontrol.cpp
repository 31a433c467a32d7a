// The remote control server from the outside, through 127.0.0.1: the HTTP interface with its
// effect on the settings and on the picture the control hands to the screen, the security rules,
// and the pushes in both directions. Requests go over raw sockets, so that exactly what is sent
// and answered (headers included) is under the test's eye.
#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "config/SettingsTable.h"
#include "control/TestPictureControl.h"
#include "pictures/BorderTestPicture.h"
#include "pictures/CheckerTestPicture.h"
#include "pictures/ColorBarTestPicture.h"
#include "pictures/GradientTestPicture.h"
#include "pictures/GrayTestPicture.h"
#include "pictures/GridTestPicture.h"
#include "pictures/LowGrayTestPicture.h"
#include "pictures/MainTestPicture.h"
#include "pictures/ModuleTestPicture.h"
#include "pictures/MovingLineTestPicture.h"
#include "pictures/PointTestPicture.h"
#include "remote/ConnectionListener.h"
#include "remote/PairingGate.h"
#include "remote/QrCode.h"
#include "remote/RemoteControl.h"
#include "remote/RemoteServer.h"
#include "settings/PanelSettingsPath.h"
#include "settings/SettingWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace
{
constexpr int TimeLimit = 5000; // ms for one exchange; generous on a loaded machine

struct Reply
{
    int Status = 0;
    QByteArray Head;
    QJsonObject Body;
};

// The program's parts as TestWindow wires them, without the display window.
struct Program
{
    ConfigDocument Config;
    std::unique_ptr<SettingWindow> Panel;
    std::unique_ptr<TestPictureControl> Control;
    std::unique_ptr<PanelSettingsPath> Path;
    std::unique_ptr<RemoteControl> Remote;
    TestPicture* Shown = nullptr;

    Program()
    {
        Panel = std::make_unique<SettingWindow>(&Config, nullptr);
        Control = std::make_unique<TestPictureControl>(&Config);
        QObject::connect(Control.get(), &TestPictureControl::DrawTestPicture,
                         [this](TestPicture* pPicture) { Shown = pPicture; });
        QObject::connect(Panel.get(), &SettingWindow::AutoTestStart, Control.get(),
                         &TestPictureControl::AutoTestStart);
        QObject::connect(Panel.get(), &SettingWindow::StaticTestStart, Control.get(),
                         &TestPictureControl::StaticTestStart);
        QObject::connect(Panel.get(), &SettingWindow::AgingStart, Control.get(),
                         &TestPictureControl::AgingStart);
        QObject::connect(Panel.get(), &SettingWindow::AgingStop, Control.get(),
                         &TestPictureControl::AgingStop);
        Path = std::make_unique<PanelSettingsPath>(Panel.get());
        Remote = std::make_unique<RemoteControl>(&Config, Path.get(), nullptr);
        Remote->SetListenAddress(QHostAddress::LocalHost);
        Remote->SetShownMode([this] { return Control->ShownTestMode(); });
    }
    ~Program()
    {
        Remote.reset();
        Control.reset();
        Panel.reset();
    }

    bool Switch(bool pIsOn)
    {
        QString Error;
        if (!Panel->ApplySettings({{u"RemoteControl/IsEnabled"_s, pIsOn ? u"true"_s : u"false"_s},
                                   {u"RemoteControl/Port"_s, u"0"_s}},
                                  &Error))
            return false;
        Remote->WatchEvent();
        return (Remote->GetServer() != nullptr) == pIsOn;
    }
    quint16 Port() const { return Remote->GetPort(); }
    QString Code() const { return Remote->GetServer()->GetCode(); }
    int Int(const QString& pSection, const QString& pKey) const
    {
        return Config.GetInt(pSection, pKey, -12345);
    }
    // The stored settings without the redraw flag, which the picture control clears at its ticks.
    ConfigDocument::SectionMap Stored() const
    {
        ConfigDocument::SectionMap Document = Config.Sections();
        Document[Sections::GlobalSetting].remove(Keys::IsAllFlash);
        return Document;
    }
};

QByteArray RawRequest(const QByteArray& pMethod, const QByteArray& pPath, const QByteArray& pBody,
                      const QByteArray& pToken, const QByteArray& pExtraHeaders = QByteArray())
{
    QByteArray Request = pMethod + ' ' + pPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!pToken.isEmpty())
        Request += "Authorization: Bearer " + pToken + "\r\n";
    if (!pBody.isNull())
        Request +=
            "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(pBody.size()) + "\r\n";
    return Request + pExtraHeaders + "\r\n" + pBody;
}

// Sends bytes, reads until the server closes, and splits the answer.
Reply Exchange(quint16 pPort, const QByteArray& pBytes)
{
    QTcpSocket Socket;
    Socket.connectToHost(QHostAddress::LocalHost, pPort);
    Reply Result;
    if (!Socket.waitForConnected(TimeLimit))
        return Result;
    Socket.write(pBytes);
    QByteArray Answer;
    QElapsedTimer Clock;
    Clock.start();
    while (Socket.state() == QAbstractSocket::ConnectedState && Clock.elapsed() < TimeLimit)
    {
        QTest::qWait(5);
        Answer += Socket.readAll();
    }
    Answer += Socket.readAll();
    const qsizetype End = Answer.indexOf("\r\n\r\n");
    Result.Head = Answer.left(End);
    const QList<QByteArray> StatusLine = Result.Head.split('\n').value(0).split(' ');
    Result.Status = StatusLine.value(1).toInt();
    Result.Body = QJsonDocument::fromJson(Answer.mid(End + 4)).object();
    return Result;
}

Reply Call(quint16 pPort, const QByteArray& pMethod, const QByteArray& pPath, const QJsonObject& pBody,
           const QByteArray& pToken)
{
    const QByteArray Body =
        pBody.isEmpty() && pMethod == "GET" ? QByteArray() : QJsonDocument(pBody).toJson();
    return Exchange(pPort, RawRequest(pMethod, pPath, Body, pToken));
}

QByteArray Pair(const Program& pProgram)
{
    const Reply Answer =
        Call(pProgram.Port(), "POST", "/api/pair", QJsonObject{{u"code"_s, pProgram.Code()}}, QByteArray());
    return Answer.Body.value(u"token"_s).toString().toLatin1();
}

// A value for each catalogued setting that differs from the panel's default and that the panel
// can hold.
QString NewValue(const SettingEntry& pEntry)
{
    static const QHash<QString, QString> Special = {
        {u"GlobalSetting/TestMode"_s, u"2"_s},
        {u"GlobalSetting/Language"_s, u"25"_s},
        {u"GrayTest/GrayColor"_s, u"3"_s},
        {u"GradientTest/GradientColor"_s, u"4"_s},
        {u"GridTest/GridMode"_s, u"2"_s},
        {u"GridTest/GridColor"_s, u"2"_s},
        {u"DisplaySetting/TestAreaWidth"_s, u"640"_s},
        {u"DisplaySetting/TestAreaHeight"_s, u"480"_s},
        {u"MovingLineTest/Direction"_s, u"1"_s},
        {u"ColorBarTest/Level"_s, u"75"_s},
        {u"LowGrayTest/Channel"_s, u"1"_s},
        {u"ModuleTest/NumberingMode"_s, u"1"_s},
        {u"AgingTest/Mode{i}"_s, u"1"_s},
    };
    if (Special.contains(pEntry.Path()))
        return Special.value(pEntry.Path());
    if (pEntry.Type == SettingEntry::Kind::Bool)
        return pEntry.Default != 0 ? u"false"_s : u"true"_s;
    if (pEntry.Minimum == 0 && pEntry.Maximum == 255)
        return pEntry.Default == 77 ? u"78"_s : u"77"_s;
    return QString::number(pEntry.Default + 7);
}
} // namespace

class RemoteControlTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void init();
    void cleanup();

    void commands_data();
    void commands();
    void everySetting_data();
    void everySetting();
    void badSettings_data();
    void badSettings();
    void stateNamesEverySettingAndShowing();
    void showingIsTheAgingStep();

    void security_data();
    void security();
    void lockoutEndsAndCountsAgain();
    void oversizedBodyIsRefusedBeforeItArrives();
    void connectionsAndPhonesAtMost();
    void switchingOffClosesEveryConnection();
    void newCodeAtEverySwitchOn();
    void tokensNeverStored();

    void pushReachesPhoneWithinHalfASecond();
    void pushNeedsToken();
    void pageIsServedWithTheTable();
    void qrCodeHasQuietZoneAndModules();

  private:
    std::unique_ptr<Program> Running;
    QByteArray Token;
};

void RemoteControlTest::init()
{
    Running = std::make_unique<Program>();
    QVERIFY(Running->Switch(true));
    QVERIFY(Running->Port() != 0);
    Token = Pair(*Running);
    QVERIFY(Token.size() >= 22); // at least 128 bits in base64
}

void RemoteControlTest::cleanup()
{
    Running.reset();
}

void RemoteControlTest::commands_data()
{
    QTest::addColumn<QList<QJsonObject>>("before");
    QTest::addColumn<QJsonObject>("command");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("testMode");       // stored afterwards, -1 to skip
    QTest::addColumn<int>("grayBright");     // stored afterwards, -1 to skip
    QTest::addColumn<QString>("picture");    // handed to the screen at the next tick, empty to skip
    QTest::addColumn<int>("isAuto");         // -1 to skip
    QTest::addColumn<int>("isPanelVisible"); // -1 to skip
    QTest::addColumn<int>("isAging");        // -1 to skip

    auto Pattern = [](const QString& pName) {
        return QJsonObject{{u"command"_s, u"pattern"_s}, {u"name"_s, pName}};
    };
    auto Command = [](const QString& pName) { return QJsonObject{{u"command"_s, pName}}; };
    const QList<QJsonObject> None;
    const QList<QJsonObject> Gray200 = {QJsonObject{{u"GrayTest/GrayBright"_s, 200}}, Pattern(u"gray"_s)};

    QTest::newRow("pattern main") << QList<QJsonObject>{Pattern(u"gray"_s)} << Pattern(u"main"_s) << 200 << 0
                                  << -1 << "main" << 0 << -1 << -1;
    QTest::newRow("pattern gray") << None << Pattern(u"gray"_s) << 200 << 1 << -1 << "gray" << 0 << -1 << -1;
    QTest::newRow("pattern gradient")
        << None << Pattern(u"gradient"_s) << 200 << 2 << -1 << "gradient" << 0 << -1 << -1;
    QTest::newRow("pattern grid runs timed")
        << None << Pattern(u"grid"_s) << 200 << 3 << -1 << "grid" << 1 << -1 << -1;
    QTest::newRow("pattern point") << None << Pattern(u"point"_s) << 200 << 4 << -1 << "point" << 0 << -1
                                   << -1;
    QTest::newRow("pattern module") << None << Pattern(u"module"_s) << 200 << 5 << -1 << "module" << 0 << -1
                                    << -1;
    // The later tests are picked on their page, as the operator picks them.
    QTest::newRow("pattern moving-line")
        << None << Pattern(u"moving-line"_s) << 200 << 10 << -1 << "moving-line" << 0 << -1 << -1;
    QTest::newRow("pattern checker") << None << Pattern(u"checker"_s) << 200 << 11 << -1 << "checker" << 0
                                     << -1 << -1;
    QTest::newRow("pattern bars") << None << Pattern(u"bars"_s) << 200 << 12 << -1 << "bars" << 0 << -1 << -1;
    QTest::newRow("pattern low-gray")
        << None << Pattern(u"low-gray"_s) << 200 << 13 << -1 << "low-gray" << 0 << -1 << -1;
    QTest::newRow("pattern border") << None << Pattern(u"border"_s) << 200 << 14 << -1 << "border" << 0 << -1
                                    << -1;
    QTest::newRow("pattern of the page after a seed one")
        << QList<QJsonObject>{Pattern(u"grid"_s)} << Pattern(u"checker"_s) << 200 << 11 << -1 << "checker"
        << 0 << -1 << -1;
    QTest::newRow("seed pattern after one of the page")
        << QList<QJsonObject>{Pattern(u"border"_s)} << Pattern(u"gray"_s) << 200 << 1 << -1 << "gray" << 0
        << -1 << -1;
    QTest::newRow("pattern by its mode number")
        << None << QJsonObject{{u"command"_s, u"pattern"_s}, {u"name"_s, u"11"_s}} << 400 << 0 << -1 << ""
        << -1 << -1 << -1;
    QTest::newRow("pattern unknown") << None << Pattern(u"rainbow"_s) << 400 << 0 << -1 << "" << -1 << -1
                                     << -1;
    QTest::newRow("pattern without name")
        << None << Command(u"pattern"_s) << 400 << 0 << -1 << "" << -1 << -1 << -1;
    QTest::newRow("bright-up") << Gray200 << Command(u"bright-up"_s) << 200 << 1 << 201 << "gray" << 0 << -1
                               << -1;
    QTest::newRow("bright-down") << Gray200 << Command(u"bright-down"_s) << 200 << 1 << 199 << "gray" << 0
                                 << -1 << -1;
    QTest::newRow("bright-up at the top") << QList<QJsonObject>{Pattern(u"gray"_s)} << Command(u"bright-up"_s)
                                          << 200 << 1 << 255 << "gray" << 0 << -1 << -1;
    QTest::newRow("bright-up outside the gray test, as the Up key")
        << QList<QJsonObject>{QJsonObject{{u"GrayTest/GrayBright"_s, 200}}} << Command(u"bright-up"_s) << 200
        << 0 << 200 << "main" << 0 << -1 << -1;
    QTest::newRow("auto-start") << None << Command(u"auto-start"_s) << 200 << 1 << -1 << "gray" << 1 << -1
                                << -1;
    QTest::newRow("auto-stop") << QList<QJsonObject>{Command(u"auto-start"_s)} << Command(u"auto-stop"_s)
                               << 200 << 1 << -1 << "gray" << 0 << -1 << -1;
    // Aging runs the stored program over whatever was showing; the stored test mode stays.
    QTest::newRow("aging-start") << QList<QJsonObject>{Pattern(u"gray"_s)} << Command(u"aging-start"_s) << 200
                                 << 1 << -1 << "" << 0 << -1 << 1;
    QTest::newRow("aging-start while it runs")
        << QList<QJsonObject>{Command(u"aging-start"_s)} << Command(u"aging-start"_s) << 200 << 0 << -1 << ""
        << -1 << -1 << 1;
    QTest::newRow("aging-stop") << QList<QJsonObject>{Pattern(u"gray"_s), Command(u"aging-start"_s)}
                                << Command(u"aging-stop"_s) << 200 << 1 << -1 << "gray" << -1 << -1 << 0;
    QTest::newRow("aging-stop when none runs")
        << None << Command(u"aging-stop"_s) << 200 << 0 << -1 << "main" << -1 << -1 << 0;
    QTest::newRow("panel-hide") << QList<QJsonObject>{Command(u"panel-show"_s)} << Command(u"panel-hide"_s)
                                << 200 << 0 << -1 << "" << -1 << 0 << -1;
    QTest::newRow("panel-show") << QList<QJsonObject>{Command(u"panel-hide"_s)} << Command(u"panel-show"_s)
                                << 200 << 0 << -1 << "" << -1 << 1 << -1;
    QTest::newRow("unknown command") << None << Command(u"self-destruct"_s) << 400 << 0 << -1 << "" << -1
                                     << -1 << -1;
    QTest::newRow("command not text")
        << None << QJsonObject{{u"command"_s, 3}} << 400 << 0 << -1 << "" << -1 << -1 << -1;
}

void RemoteControlTest::commands()
{
    QFETCH(QList<QJsonObject>, before);
    QFETCH(QJsonObject, command);
    QFETCH(int, status);
    QFETCH(int, testMode);
    QFETCH(int, grayBright);
    QFETCH(QString, picture);
    QFETCH(int, isAuto);
    QFETCH(int, isPanelVisible);
    QFETCH(int, isAging);

    const quint16 Port = Running->Port();
    for (const QJsonObject& Step : before)
    {
        const QByteArray Path = Step.contains(u"command"_s) ? "/api/command" : "/api/settings";
        QCOMPARE(Call(Port, "POST", Path, Step, Token).Status, 200);
    }
    const Reply Answer = Call(Port, "POST", "/api/command", command, Token);
    QCOMPARE(Answer.Status, status);
    if (status != 200)
        QVERIFY(!Answer.Body.value(u"error"_s).toString().isEmpty());
    else
        QCOMPARE(Answer.Body.value(u"GlobalSetting/TestMode"_s).toInt(), testMode);

    QCOMPARE(Running->Int(Sections::GlobalSetting, Keys::TestMode), testMode);
    if (grayBright >= 0)
        QCOMPARE(Running->Int(Sections::GrayTest, Keys::GrayBright), grayBright);
    if (isAuto >= 0)
        QCOMPARE(Running->Control->IsAutoTestRunning(), isAuto == 1);
    if (isPanelVisible >= 0)
        QCOMPARE(Running->Panel->isVisible(), isPanelVisible == 1);
    if (isAging >= 0)
        QCOMPARE(Running->Control->IsAgingRunning(), isAging == 1);
    if (!picture.isEmpty())
    {
        const QHash<QString, const TestPicture*> Pictures = {
            {u"main"_s, Running->Control->GetMainPicture()},
            {u"gray"_s, Running->Control->GetGrayPicture()},
            {u"gradient"_s, Running->Control->GetGradientPicture()},
            {u"grid"_s, Running->Control->GetGridPicture()},
            {u"point"_s, Running->Control->GetPointPicture()},
            {u"module"_s, Running->Control->GetModulePicture()},
            {u"moving-line"_s, Running->Control->GetMovingLinePicture()},
            {u"checker"_s, Running->Control->GetCheckerPicture()},
            {u"bars"_s, Running->Control->GetColorBarPicture()},
            {u"low-gray"_s, Running->Control->GetLowGrayPicture()},
            {u"border"_s, Running->Control->GetBorderPicture()},
        };
        Running->Shown = nullptr;
        Running->Control->TimeOut();
        QCOMPARE(Running->Shown, Pictures.value(picture));
        if (grayBright >= 0 && picture == u"gray"_s)
            QCOMPARE(Running->Control->GetGrayPicture()->GetColor(), QColor(grayBright, 0, 0));
    }
}

void RemoteControlTest::everySetting_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value");
    for (const SettingEntry& Entry : SettingsTable::Entries())
    {
        // Those the phone may not change have their rows in badSettings.
        if (Entry.Section == Sections::RemoteControl || Entry.Key == Keys::IsAllFlash ||
            Entry.Key == Keys::Screen)
            continue;
        if (Entry.IsPerStep())
        {
            // The first and the last step of the default program.
            for (const int Step : {1, 5})
                QTest::newRow(qPrintable(Entry.PathAt(Step))) << Entry.PathAt(Step) << NewValue(Entry);
            continue;
        }
        QTest::newRow(qPrintable(Entry.Path())) << Entry.Path() << NewValue(Entry);
    }
}

void RemoteControlTest::everySetting()
{
    QFETCH(QString, path);
    QFETCH(QString, value);
    const SettingEntry* Entry = SettingsTable::Find(path);
    QVERIFY(Entry != nullptr);
    const QJsonValue Json =
        Entry->Type == SettingEntry::Kind::Bool ? QJsonValue(value == u"true"_s) : QJsonValue(value.toInt());
    const Reply Answer = Call(Running->Port(), "POST", "/api/settings", QJsonObject{{path, Json}}, Token);
    QCOMPARE(Answer.Status, 200);
    // The answer, the stored document and the panel's next save all say the same.
    QCOMPARE(Answer.Body.value(path), Json);
    const QString Key = path.section(u'/', 1); // "Mode3" for a step's key
    QCOMPARE(Running->Config.GetString(Entry->Section, Key, QString()),
             Entry->Type == SettingEntry::Kind::Bool ? value.toUpper() : value);
    Running->Panel->ApplySettings({}, nullptr);
    QCOMPARE(Running->Config.GetString(Entry->Section, Key, QString()),
             Entry->Type == SettingEntry::Kind::Bool ? value.toUpper() : value);
}

void RemoteControlTest::badSettings_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown key") << QByteArray(R"({"GrayTest/GrayBright": 10, "GrayTest/Shine": 1})")
                                 << u"Unknown setting GrayTest/Shine."_s;
    QTest::newRow("bad value after a good one")
        << QByteArray(R"({"GrayTest/GrayBright": 10, "GrayTest/Red": 256})")
        << u"Bad value for GrayTest/Red."_s;
    QTest::newRow("text for a number")
        << QByteArray(R"({"GrayTest/GrayBright": "10"})") << u"Bad value for GrayTest/GrayBright."_s;
    QTest::newRow("fraction") << QByteArray(R"({"GrayTest/GrayBright": 10.5})")
                              << u"Bad value for GrayTest/GrayBright."_s;
    QTest::newRow("number for a switch") << QByteArray(R"({"ModuleTest/IsNumberDisplay": 0})")
                                         << u"Bad value for ModuleTest/IsNumberDisplay."_s;
    QTest::newRow("the server's own switch") << QByteArray(R"({"RemoteControl/IsEnabled": false})")
                                             << u"RemoteControl/IsEnabled is changed at the computer only."_s;
    QTest::newRow("the server's port") << QByteArray(R"({"RemoteControl/Port": 9000})")
                                       << u"RemoteControl/Port is changed at the computer only."_s;
    QTest::newRow("the wall's screen") << QByteArray(R"({"DisplaySetting/Screen": "HDMI-1"})")
                                       << u"DisplaySetting/Screen is changed at the computer only."_s;
    QTest::newRow("the steps' row name, not a step")
        << QByteArray(R"({"GrayTest/GrayBright": 10, "AgingTest/Mode{i}": 1})")
        << u"Unknown setting AgingTest/Mode{i}."_s;
    QTest::newRow("a step beyond the longest program")
        << QByteArray(R"({"AgingTest/Seconds65": 60})") << u"Unknown setting AgingTest/Seconds65."_s;
    QTest::newRow("a step's number spelt oddly")
        << QByteArray(R"({"AgingTest/Seconds01": 60})") << u"Unknown setting AgingTest/Seconds01."_s;
    QTest::newRow("not an object") << QByteArray("[1,2]") << u"The body must be a JSON object."_s;
    QTest::newRow("not JSON") << QByteArray("GrayBright=10") << u"The body must be a JSON object."_s;
}

void RemoteControlTest::badSettings()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    const ConfigDocument::SectionMap Before = Running->Stored();
    const Reply Answer = Exchange(Running->Port(), RawRequest("POST", "/api/settings", body, Token));
    QCOMPARE(Answer.Status, 400);
    QCOMPARE(Answer.Body.value(u"error"_s).toString(), message);
    // Nothing of the request was applied, not even its good part.
    QCOMPARE(Running->Stored(), Before);
    QCOMPARE(Running->Panel->findChild<QSpinBox*>(u"GrayBrightSpinBox"_s)->value(), 255);
}

void RemoteControlTest::stateNamesEverySettingAndShowing()
{
    const Reply Answer = Call(Running->Port(), "GET", "/api/state", QJsonObject(), Token);
    QCOMPARE(Answer.Status, 200);
    QStringList Expected;
    for (const SettingEntry& Entry : SettingsTable::Entries())
    {
        // A step's keys once for each step of the default program.
        if (Entry.IsPerStep())
        {
            for (int Step = 1; Step <= WindowDefaults::AgingStepCount; ++Step)
                Expected.append(Entry.PathAt(Step));
        }
        else
            Expected.append(Entry.Path());
    }
    Expected.append(u"showing"_s);
    Expected.sort();
    QStringList Keys = Answer.Body.keys();
    Keys.sort();
    QCOMPARE(Keys, Expected);
    QCOMPARE(Answer.Body.value(u"showing"_s).toString(), u"main"_s);
    QCOMPARE(Answer.Body.value(u"GrayTest/GrayBright"_s).toInt(), 255);
    QCOMPARE(Answer.Body.value(u"RemoteControl/IsEnabled"_s).toBool(), true);
}

// An aging run shows its own steps over the stored test; "showing" says which.
void RemoteControlTest::showingIsTheAgingStep()
{
    const auto Showing = [this] {
        return Call(Running->Port(), "GET", "/api/state", QJsonObject(), Token).Body.value(u"showing"_s);
    };
    const auto Send = [this](const QByteArray& pPath, const QJsonObject& pBody) {
        return Call(Running->Port(), "POST", pPath, pBody, Token).Status;
    };
    QCOMPARE(Send("/api/settings", QJsonObject{{u"AgingTest/Mode1"_s, TestModes::Checker}}), 200);
    QCOMPARE(Send("/api/command", QJsonObject{{u"command"_s, u"pattern"_s}, {u"name"_s, u"gray"_s}}), 200);
    QCOMPARE(Showing().toString(), u"gray"_s);

    QCOMPARE(Send("/api/command", QJsonObject{{u"command"_s, u"aging-start"_s}}), 200);
    QCOMPARE(Showing().toString(), u"checker"_s);
    // A solid colour step has no pattern name: its test mode. Starting again reads the program anew.
    QCOMPARE(Send("/api/settings", QJsonObject{{u"AgingTest/Mode1"_s, TestModes::AgingSolidColor}}), 200);
    QCOMPARE(Send("/api/command", QJsonObject{{u"command"_s, u"aging-start"_s}}), 200);
    QCOMPARE(Showing().toInt(), TestModes::AgingSolidColor);

    QCOMPARE(Send("/api/command", QJsonObject{{u"command"_s, u"aging-stop"_s}}), 200);
    QCOMPARE(Showing().toString(), u"gray"_s);
}

void RemoteControlTest::security_data()
{
    QTest::addColumn<QByteArray>("request"); // %TOKEN% is replaced by a valid token
    QTest::addColumn<int>("status");

    const QByteArray Change = R"({"GrayTest/GrayBright": 3})";
    QTest::newRow("no token") << RawRequest("POST", "/api/settings", Change, QByteArray()) << 401;
    QTest::newRow("wrong token") << RawRequest("POST", "/api/settings", Change,
                                               "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
                                 << 401;
    QTest::newRow("token in another scheme")
        << RawRequest("POST", "/api/settings", Change, QByteArray(), "Authorization: Basic %TOKEN%\r\n")
        << 401;
    QTest::newRow("state without token")
        << RawRequest("GET", "/api/state", QByteArray(), QByteArray()) << 401;
    QTest::newRow("command without token")
        << RawRequest("POST", "/api/command", R"({"command":"panel-hide"})", QByteArray()) << 401;
    QTest::newRow("unknown api path without token")
        << RawRequest("GET", "/api/secrets", QByteArray(), QByteArray()) << 401;
    QTest::newRow("unknown api path") << RawRequest("GET", "/api/secrets", QByteArray(), "%TOKEN%") << 404;
    QTest::newRow("unknown path") << RawRequest("GET", "/index.html", QByteArray(), QByteArray()) << 404;
    QTest::newRow("no files from disk")
        << RawRequest("GET", "/../../etc/passwd", QByteArray(), QByteArray()) << 404;
    QTest::newRow("preflight refused")
        << RawRequest("OPTIONS", "/api/settings", QByteArray(), QByteArray(),
                      "Origin: http://elsewhere.example\r\nAccess-Control-Request-Method: POST\r\n"
                      "Access-Control-Request-Headers: authorization,content-type\r\n")
        << 405;
    QTest::newRow("wrong method") << RawRequest("GET", "/api/settings", QByteArray(), "%TOKEN%") << 405;
    QTest::newRow("chunked body") << RawRequest("POST", "/api/settings", QByteArray(), "%TOKEN%",
                                                "Transfer-Encoding: chunked\r\n") +
                                         "5\r\n{\"a\":\r\n0\r\n\r\n"
                                  << 411;
    QTest::newRow("endless head") << QByteArray("GET / HTTP/1.1\r\nX-Pad: ") + QByteArray(20000, 'a') << 431;
}

void RemoteControlTest::security()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    request.replace("%TOKEN%", Token);
    const ConfigDocument::SectionMap Before = Running->Stored();
    const Reply Answer = Exchange(Running->Port(), request);
    QCOMPARE(Answer.Status, status);
    QVERIFY(!Answer.Head.toLower().contains("access-control-"));
    QCOMPARE(Running->Stored(), Before);
    QVERIFY(Running->Panel->isVisible() == false);
}

void RemoteControlTest::lockoutEndsAndCountsAgain()
{
    const quint16 Port = Running->Port();
    const QString Code = Running->Code();
    const QString Wrong = Code == u"000000"_s ? u"000001"_s : u"000000"_s;
    Running->Remote->GetServer()->GetGate().SetLockoutMilliseconds(300);
    for (int Try = 0; Try < PairingGate::MaximumFailures; ++Try)
        QCOMPARE(Call(Port, "POST", "/api/pair", QJsonObject{{u"code"_s, Wrong}}, QByteArray()).Status, 403);
    // Locked: even the right code is refused, and the answer says for how long.
    const Reply Locked = Call(Port, "POST", "/api/pair", QJsonObject{{u"code"_s, Code}}, QByteArray());
    QCOMPARE(Locked.Status, 429);
    QVERIFY(Locked.Head.toLower().contains("retry-after: 1"));
    // Tokens paired before still work.
    QCOMPARE(Call(Port, "GET", "/api/state", QJsonObject(), Token).Status, 200);
    QTest::qWait(400);
    QCOMPARE(Call(Port, "POST", "/api/pair", QJsonObject{{u"code"_s, Code}}, QByteArray()).Status, 200);
    // The count starts afresh: four wrong tries do not lock.
    for (int Try = 0; Try < PairingGate::MaximumFailures - 1; ++Try)
        QCOMPARE(Call(Port, "POST", "/api/pair", QJsonObject{{u"code"_s, Wrong}}, QByteArray()).Status, 403);
    QCOMPARE(Call(Port, "POST", "/api/pair", QJsonObject{{u"code"_s, Code}}, QByteArray()).Status, 200);

    // The real lockout is half a minute.
    PairingGate Gate;
    for (int Try = 0; Try < PairingGate::MaximumFailures; ++Try)
        QVERIFY(Gate.Pair(u"x"_s, nullptr) == PairingGate::Outcome::WrongCode);
    QVERIFY(Gate.RemainingLockout() > 29000 && Gate.RemainingLockout() <= 30000);
    QVERIFY(Gate.Pair(Gate.GetCode(), nullptr) == PairingGate::Outcome::LockedOut);
}

void RemoteControlTest::oversizedBodyIsRefusedBeforeItArrives()
{
    const quint16 Port = Running->Port();
    // Only the head is sent: the refusal must not wait for a body that never comes.
    QByteArray Head = "POST /api/settings HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + Token +
                      "\r\nContent-Length: 65537\r\n\r\n";
    QCOMPARE(Exchange(Port, Head).Status, 413);
    // A body of exactly 64 KiB is read and judged on its content.
    QByteArray Body = R"({"GrayTest/GrayBright": 9})";
    Body.append(QByteArray(65536 - Body.size(), ' '));
    QCOMPARE(Exchange(Port, RawRequest("POST", "/api/settings", Body, Token)).Status, 200);
    QCOMPARE(Running->Int(Sections::GrayTest, Keys::GrayBright), 9);
    // The same with the body sent in full.
    Body.append(' ');
    QCOMPARE(Exchange(Port, RawRequest("POST", "/api/settings", Body, Token)).Status, 413);
    QCOMPARE(Running->Int(Sections::GrayTest, Keys::GrayBright), 9);
}

void RemoteControlTest::connectionsAndPhonesAtMost()
{
    const quint16 Port = Running->Port();
    std::vector<std::unique_ptr<QTcpSocket>> Idle;
    for (int Index = 0; Index < ConnectionListener::MaximumConnections; ++Index)
    {
        Idle.push_back(std::make_unique<QTcpSocket>());
        Idle.back()->connectToHost(QHostAddress::LocalHost, Port);
        QVERIFY(Idle.back()->waitForConnected(TimeLimit));
    }
    QTest::qWait(100);
    QCOMPARE(Exchange(Port, RawRequest("GET", "/api/state", QByteArray(), Token)).Status, 503);
    Idle.pop_back();
    QTest::qWait(100);
    QCOMPARE(Exchange(Port, RawRequest("GET", "/api/state", QByteArray(), Token)).Status, 200);

    // At most sixteen phones listen for pushes.
    Idle.clear();
    std::vector<std::unique_ptr<QWebSocket>> Phones;
    for (int Index = 0; Index < RemoteServer::MaximumPushClients + 1; ++Index)
    {
        Phones.push_back(std::make_unique<QWebSocket>());
        Phones.back()->open(QUrl(u"ws://127.0.0.1:%1/api/push"_s.arg(Port)));
        QTRY_VERIFY_WITH_TIMEOUT(Phones.back()->state() != QAbstractSocket::ConnectingState, TimeLimit);
        if (Phones.back()->state() == QAbstractSocket::ConnectedState)
            Phones.back()->sendTextMessage(QString::fromLatin1(R"({"token":")" + Token + R"("})"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(Running->Remote->GetServer()->PushClients(), RemoteServer::MaximumPushClients,
                              TimeLimit);
    QVERIFY(Phones.back()->state() != QAbstractSocket::ConnectedState);
}

void RemoteControlTest::switchingOffClosesEveryConnection()
{
    const quint16 Port = Running->Port();
    QWebSocket Phone;
    QSignalSpy Messages(&Phone, &QWebSocket::textMessageReceived);
    Phone.open(QUrl(u"ws://127.0.0.1:%1/api/push"_s.arg(Port)));
    QTRY_COMPARE_WITH_TIMEOUT(Phone.state(), QAbstractSocket::ConnectedState, TimeLimit);
    Phone.sendTextMessage(QString::fromLatin1(R"({"token":")" + Token + R"("})"));
    // The state at once, and on a slow machine perhaps a change the picture control made since.
    QTRY_VERIFY_WITH_TIMEOUT(Messages.size() >= 1, TimeLimit);
    QTcpSocket Idle;
    Idle.connectToHost(QHostAddress::LocalHost, Port);
    QVERIFY(Idle.waitForConnected(TimeLimit));
    Idle.write("GET /api/state HTTP/1.1\r\n"); // half a request
    QTest::qWait(100);

    QVERIFY(Running->Switch(false));
    QTRY_COMPARE_WITH_TIMEOUT(Phone.state(), QAbstractSocket::UnconnectedState, TimeLimit);
    QTRY_COMPARE_WITH_TIMEOUT(Idle.state(), QAbstractSocket::UnconnectedState, TimeLimit);
    QTcpSocket Late;
    Late.connectToHost(QHostAddress::LocalHost, Port);
    QVERIFY(!Late.waitForConnected(1000) || !Late.waitForReadyRead(500));

    // Switched on again, the old token is worth nothing.
    QVERIFY(Running->Switch(true));
    QCOMPARE(Call(Running->Port(), "GET", "/api/state", QJsonObject(), Token).Status, 401);
}

void RemoteControlTest::newCodeAtEverySwitchOn()
{
    QSet<QString> Codes;
    for (int Round = 0; Round < 4; ++Round)
    {
        QVERIFY(Running->Switch(false));
        QVERIFY(Running->Switch(true));
        const QString Code = Running->Code();
        QCOMPARE(Code.size(), 6);
        QVERIFY(Code.toInt() >= 0);
        Codes.insert(Code);
    }
    // Four codes out of a million: the same twice would be a one-in-a-hundred-thousand chance.
    QVERIFY(Codes.size() >= 3);
}

void RemoteControlTest::tokensNeverStored()
{
    QCOMPARE(
        Call(Running->Port(), "POST", "/api/settings", QJsonObject{{u"GrayTest/GrayBright"_s, 20}}, Token)
            .Status,
        200);
    const QByteArray Stored = Running->Config.ToXml();
    QVERIFY(!Stored.contains(Token));
}

void RemoteControlTest::pushReachesPhoneWithinHalfASecond()
{
    QWebSocket Phone;
    QList<QJsonObject> States;
    connect(&Phone, &QWebSocket::textMessageReceived, this, [&States](const QString& pText) {
        States.append(QJsonDocument::fromJson(pText.toUtf8()).object());
    });
    Phone.open(QUrl(u"ws://127.0.0.1:%1/api/push"_s.arg(Running->Port())));
    QTRY_COMPARE_WITH_TIMEOUT(Phone.state(), QAbstractSocket::ConnectedState, TimeLimit);
    Phone.sendTextMessage(QString::fromLatin1(R"({"token":")" + Token + R"("})"));
    QTRY_VERIFY_WITH_TIMEOUT(States.size() >= 1, TimeLimit);

    // The panel to the phone: a press on the panel reaches the phone with the next watch.
    const qsizetype Before = States.size();
    QElapsedTimer Clock;
    Clock.start();
    Running->Panel->GrayTestButtonEvent();
    QTRY_VERIFY_WITH_TIMEOUT(States.size() > Before, 500);
    QCOMPARE(States.last().value(u"showing"_s).toString(), u"gray"_s);
    QVERIFY2(Clock.elapsed() < 500, qPrintable(QString::number(Clock.elapsed())));

    // The phone to the panel: the panel's widget holds the value when the answer arrives.
    QCOMPARE(
        Call(Running->Port(), "POST", "/api/settings", QJsonObject{{u"GrayTest/GrayBright"_s, 42}}, Token)
            .Status,
        200);
    QCOMPARE(Running->Panel->findChild<QSpinBox*>(u"GrayBrightSpinBox"_s)->value(), 42);
    QTRY_VERIFY_WITH_TIMEOUT(States.last().value(u"GrayTest/GrayBright"_s).toInt() == 42, 500);
}

void RemoteControlTest::pushNeedsToken()
{
    for (const QByteArray& Message : {QByteArray(R"({"token":"wrong"})"), QByteArray("hello")})
    {
        QWebSocket Stranger;
        QSignalSpy Messages(&Stranger, &QWebSocket::textMessageReceived);
        Stranger.open(QUrl(u"ws://127.0.0.1:%1/api/push"_s.arg(Running->Port())));
        QTRY_COMPARE_WITH_TIMEOUT(Stranger.state(), QAbstractSocket::ConnectedState, TimeLimit);
        Stranger.sendTextMessage(QString::fromLatin1(Message));
        QTRY_COMPARE_WITH_TIMEOUT(Stranger.state(), QAbstractSocket::UnconnectedState, TimeLimit);
        QCOMPARE(Stranger.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
        QCOMPARE(Messages.size(), 0);
    }
    // A WebSocket anywhere else is not opened.
    QWebSocket Elsewhere;
    Elsewhere.open(QUrl(u"ws://127.0.0.1:%1/api/state"_s.arg(Running->Port())));
    QTRY_VERIFY_WITH_TIMEOUT(Elsewhere.state() == QAbstractSocket::UnconnectedState, TimeLimit);
}

void RemoteControlTest::pageIsServedWithTheTable()
{
    QTcpSocket Socket;
    Socket.connectToHost(QHostAddress::LocalHost, Running->Port());
    QVERIFY(Socket.waitForConnected(TimeLimit));
    Socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray Answer;
    QTRY_VERIFY_WITH_TIMEOUT(
        (Answer += Socket.readAll(), Socket.state() == QAbstractSocket::UnconnectedState), TimeLimit);
    Answer += Socket.readAll();
    QVERIFY(Answer.startsWith("HTTP/1.1 200"));
    QVERIFY(Answer.contains("Content-Type: text/html; charset=utf-8"));
    QVERIFY(!Answer.contains("/*LUMICHECK_TABLE*/"));
    QVERIFY(Answer.contains(R"("path":"GrayTest/GrayBright")"));
    QVERIFY(Answer.contains(R"("patterns":["main","gray")"));
    QVERIFY(!Answer.contains("RemoteControl/Port")); // not offered on the phone
    // Nothing from the internet.
    QVERIFY(!Answer.contains("https://"));
}

void RemoteControlTest::qrCodeHasQuietZoneAndModules()
{
    const QImage Code = QrCode::Image(u"http://192.168.1.20:8080"_s, 3);
    QVERIFY(!Code.isNull());
    // Version 2 (25 modules) fits this address at level M; four white modules around it.
    QCOMPARE(Code.width(), (25 + 8) * 3);
    QCOMPARE(Code.height(), Code.width());
    QCOMPARE(Code.pixel(11, 11), qRgb(255, 255, 255));
    // The finder pattern's corner module is dark, its inner ring light.
    QCOMPARE(Code.pixel(12, 12), qRgb(0, 0, 0));
    QCOMPARE(Code.pixel(12 + 3, 12 + 3), qRgb(255, 255, 255));
    QCOMPARE(Code.pixel(12 + 6, 12 + 6), qRgb(0, 0, 0));
    QVERIFY(QrCode::Image(u"x"_s, 0).isNull());
}

QTEST_MAIN(RemoteControlTest)
#include "tst_remotecontrol.moc"
