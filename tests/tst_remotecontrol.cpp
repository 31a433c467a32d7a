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
#include "settings/SettingWindow.h"
#include "settings/SettingWindowCommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace
{
// An upper bound only: the waits that use it end as soon as their condition holds, so a passing
// run does not spend this time. A test that has a real deadline to prove, such as the half second
// for a push, names its own number instead.
constexpr int TimeLimit = 5000; // ms for one exchange; generous on a loaded machine

// One HTTP answer as Exchange splits it. A default Reply, with status 0, stands for "no answer":
// the connection failed, or the server closed it without sending a byte.
// halfUpgradesAreAnsweredAndClosed compares against that 0 on purpose.
struct Reply
{
    int Status = 0;
    QByteArray Head;
    // Empty when the answer's body is no JSON object. Looking up a key then gives an undefined
    // value and toString() an empty text, which is why a row that expects no error can compare
    // with QString().
    QJsonObject Body;
};

// The program's parts as TestWindow wires them, without the display window.
struct Program
{
    // First member, so it is destroyed last: the panel, the picture control and the remote control
    // are all given its address and must not outlive it.
    ConfigDocument Config;
    std::unique_ptr<SettingWindow> Panel;
    std::unique_ptr<TestPictureControl> Control;
    std::unique_ptr<SettingWindowCommands> Commands;
    std::unique_ptr<RemoteControl> Remote;
    // The picture of the latest DrawTestPicture signal, not owned. A test that wants to know what
    // one tick shows sets it to null first, then calls TimeOut().
    TestPicture* Shown = nullptr;

    // pSeed fills the settings before anything reads them, as a settings file does.
    explicit Program(const std::function<void(ConfigDocument&)>& pSeed = nullptr)
    {
        // A std::function made from nullptr tests as false, so a plain Program() starts from an
        // untouched document.
        if (pSeed)
            pSeed(Config);
        // The panel comes first because Commands takes its pointer, and the panel's signals are
        // connected to Control before Commands and Remote exist. A request that reaches the panel
        // through them therefore always finds the picture control listening.
        Panel = std::make_unique<SettingWindow>(&Config, nullptr);
        Control = std::make_unique<TestPictureControl>(&Config);
        // The lambda keeps this, so a Program has to stay where it was built. It does: the
        // unique_ptr members rule out copying, and the declared destructor means no move
        // constructor is generated.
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
        Commands = std::make_unique<SettingWindowCommands>(Panel.get());
        Remote = std::make_unique<RemoteControl>(&Config, Commands.get(), nullptr);
        Remote->SetListenAddress(QHostAddress::LocalHost);
        // A callback rather than a value, so the mode is read from Control at the moment it is
        // asked for. During an aging run that is the step being shown and not the stored test
        // mode.
        Remote->SetShownMode([this] { return Control->ShownTestMode(); });
    }
    ~Program()
    {
        // Users go before what they use: Remote holds the Commands pointer and a callback into
        // Control, so it must be gone before Control and Panel are. Keep this order when adding a
        // part.
        Remote.reset();
        Control.reset();
        Panel.reset();
    }

    // Turns the server on or off the way the panel does, through the settings, and returns true
    // only if the server then exists or is absent as asked. Port 0 leaves the choice to the
    // system, which picks a free port, so the test needs no fixed one; Port() tells which it
    // became.
    bool Switch(bool pIsOn)
    {
        QString Error;
        if (!Panel->ApplySettings({{u"RemoteControl/IsEnabled"_s, pIsOn ? u"true"_s : u"false"_s},
                                   {u"RemoteControl/Port"_s, u"0"_s}},
                                  &Error))
            return false;
        // Called by hand so that the outcome can be judged on the next line, without running the
        // event loop until the next watch.
        Remote->WatchEvent();
        return (Remote->GetServer() != nullptr) == pIsOn;
    }
    // 0 when nothing is listening, a case storedPortThatIsNoPortFallsBack allows for. It can
    // differ after every switch-on, so a test must ask again rather than keep the old number.
    quint16 Port() const { return Remote->GetPort(); }
    // Valid only while switched on: GetServer() is null otherwise, as Switch relies on.
    QString Code() const { return Remote->GetServer()->GetCode(); }
    int Int(const QString& pSection, const QString& pKey) const
    {
        // The fallback is a number no row expects, so a key missing from the document fails the
        // comparison instead of passing as a plausible value.
        return Config.GetInt(pSection, pKey, -12345);
    }
    // The stored settings without the redraw flag, which the picture control clears at its ticks.
    ConfigDocument::SectionMap Stored() const
    {
        // A copy, so that dropping the flag leaves the program's own document alone. Tests take
        // one before and one after a request and compare them whole, which catches a change to any
        // other key as well.
        ConfigDocument::SectionMap Document = Config.Sections();
        Document[Sections::GlobalSetting].remove(Keys::IsAllFlash);
        return Document;
    }
};

// The Host names the server as a browser that opened the address shown does; Exchange puts the
// port in for %PORT%.
QByteArray RawRequest(const QByteArray& pMethod, const QByteArray& pPath, const QByteArray& pBody,
                      const QByteArray& pToken, const QByteArray& pExtraHeaders = QByteArray())
{
    // pToken may be the text %TOKEN%, which the data rows use because they are built before init()
    // has paired; the test function replaces it.
    QByteArray Request = pMethod + ' ' + pPath + " HTTP/1.1\r\nHost: 127.0.0.1:%PORT%\r\n";
    if (!pToken.isEmpty())
        Request += "Authorization: Bearer " + pToken + "\r\n";
    // Null and empty differ here. A null body sends neither Content-Type nor Content-Length, as
    // for a GET or the chunked row, while an empty but non-null one would announce a length of 0.
    if (!pBody.isNull())
        Request +=
            "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(pBody.size()) + "\r\n";
    // Each extra header has to bring its own line end, since the next two characters sent are
    // those of the blank line that closes the head.
    return Request + pExtraHeaders + "\r\n" + pBody;
}

// Sends bytes, reads until the server closes, and splits the answer.
Reply Exchange(quint16 pPort, const QByteArray& pBytes)
{
    QTcpSocket Socket;
    Socket.connectToHost(QHostAddress::LocalHost, pPort);
    Reply Result;
    // The system completes a TCP connection from the listen queue, so this blocking wait succeeds
    // although the server, living in the same process, handles no events meanwhile.
    if (!Socket.waitForConnected(TimeLimit))
        return Result;
    // The replacement runs over a copy and over the whole request, body included, so Origin
    // headers with %PORT% are filled in as well as the Host.
    Socket.write(QByteArray(pBytes).replace("%PORT%", QByteArray::number(pPort)));
    QByteArray Answer;
    QElapsedTimer Clock;
    Clock.start();
    // Ends when the server closes, so a connection the server kept open would cost the full time
    // limit. The wait has to be qWait, because the server's own events run in it; a blocking read
    // would leave the request unanswered.
    while (Socket.state() == QAbstractSocket::ConnectedState && Clock.elapsed() < TimeLimit)
    {
        QTest::qWait(5);
        Answer += Socket.readAll();
    }
    // Picks up bytes that arrived together with the close, after the last read in the loop.
    Answer += Socket.readAll();
    const qsizetype End = Answer.indexOf("\r\n\r\n");
    Result.Head = Answer.left(End);
    // The second word of the first line is the status: "HTTP/1.1 200 OK" splits into three parts
    // and part 1 is 200. With an empty answer value() yields an empty array and toInt() gives 0.
    const QList<QByteArray> StatusLine = Result.Head.split('\n').value(0).split(' ');
    Result.Status = StatusLine.value(1).toInt();
    // The 4 skips the blank line's own characters, so parsing starts at the first byte of the
    // body.
    Result.Body = QJsonDocument::fromJson(Answer.mid(End + 4)).object();
    return Result;
}

// The ordinary way to send a JSON request: builds the body, adds the headers through RawRequest
// and waits for the answer in Exchange. An empty token leaves the Authorization header out, as for
// pairing.
Reply Call(quint16 pPort, const QByteArray& pMethod, const QByteArray& pPath, const QJsonObject& pBody,
           const QByteArray& pToken)
{
    // An empty object means "no body" only for GET. A POST with an empty object still sends {},
    // with its type and length.
    const QByteArray Body =
        pBody.isEmpty() && pMethod == "GET" ? QByteArray() : QJsonDocument(pBody).toJson();
    return Exchange(pPort, RawRequest(pMethod, pPath, Body, pToken));
}

// Pairs over the real HTTP route with the code the server currently holds and returns the token. A
// refusal has no token in its body, so the result is then empty, which init() catches by its
// length check.
QByteArray Pair(const Program& pProgram)
{
    const Reply Answer =
        Call(pProgram.Port(), "POST", "/api/pair", QJsonObject{{u"code"_s, pProgram.Code()}}, QByteArray());
    return Answer.Body.value(u"token"_s).toString().toLatin1();
}

// The head of a WebSocket handshake for the push channel; %PORT% as for RawRequest.
QByteArray Handshake(const QByteArray& pPath = "/api/push", const QByteArray& pExtraHeaders = QByteArray())
{
    // Carries no token: the push channel is opened first and authorised by the first text message.
    // Tests derive refused variants by replacing pieces of this text, such as the version line or
    // the key's header name, so its spelling must stay in step with those replacements.
    return "GET " + pPath +
           " HTTP/1.1\r\nHost: 127.0.0.1:%PORT%\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n" +
           pExtraHeaders + "\r\n";
}

// One frame from a client: masked, with a zero key so that the payload reads as it is.
QByteArray ClientFrame(quint8 pOpCode, const QByteArray& pPayload)
{
    // The first byte is the end-of-message bit plus the opcode, the second the mask bit plus the
    // length. A ping (0x9) of 125 bytes starts 0x89 0xFD, then come four mask bytes and the
    // payload, 131 bytes in all. Above 125 the length would need extra bytes that are not written
    // here.
    QByteArray Frame;
    Frame.append(char(0x80 | pOpCode));
    Frame.append(char(0x80 | pPayload.size())); // short frames only
    Frame.append(4, '\0');
    return Frame + pPayload;
}

// What the process holds in memory now, in bytes.
qint64 ResidentBytes()
{
    // The second number in this Linux file is the count of resident pages; 5000 pages of 4096
    // bytes would be 20480000 bytes. The result is 0 when the file cannot be opened.
    QFile Statm(u"/proc/self/statm"_s);
    if (!Statm.open(QIODevice::ReadOnly))
        return 0;
    return Statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// A peer that never reads: a plain non-blocking socket with a small receive window, so that
// what the server writes stays with the server. Nothing is buffered on this side.
class DeafPeer
{
  public:
    // Returns before the connection stands, since the socket does not block; the first calls to
    // Send cope with that. The other methods are then called from the test's thread, and those
    // that wait do so through qWait so that the server can work.
    explicit DeafPeer(quint16 pPort)
    {
        Descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // Set before connecting, because TCP settles how the window is scaled during its
        // handshake. The smaller this buffer, the sooner unread answers pile up on the server's
        // side, which is what the flood test measures.
        const int Window = 4096;
        ::setsockopt(Descriptor, SOL_SOCKET, SO_RCVBUF, &Window, sizeof(Window));
        // Cleared first so that no field is left undefined; port and address go in network byte
        // order.
        sockaddr_in Address{};
        Address.sin_family = AF_INET;
        Address.sin_port = htons(pPort);
        Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(Descriptor, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address));
    }
    // The object owns the descriptor, which is why copying is forbidden below: two copies would
    // close the same number twice.
    ~DeafPeer() { ::close(Descriptor); }
    DeafPeer(const DeafPeer&) = delete;
    DeafPeer& operator=(const DeafPeer&) = delete;

    // Sends what the kernel takes now; false once the server has cut the connection.
    bool Send(const QByteArray& pBytes, qsizetype* pOffset)
    {
        // Starts at *pOffset, so a caller can hand in the same block again after a partial send.
        // MSG_NOSIGNAL turns a write to a cut connection into an error code; without it the
        // SIGPIPE signal would end the whole test program.
        const ssize_t Sent =
            ::send(Descriptor, pBytes.constData() + *pOffset, size_t(pBytes.size() - *pOffset), MSG_NOSIGNAL);
        if (Sent > 0)
            *pOffset += Sent;
        // errno is looked at only when the call failed. A full send buffer or a connection still
        // being set up counts as alive, with the offset left where it was; every other error, such
        // as a reset, means the peer is gone.
        return Sent >= 0 || errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN;
    }
    // Sends all of it while the server runs; false when the server cut the connection or time ran out.
    bool SendAll(const QByteArray& pBytes)
    {
        // Repeats Send until the block is out, pausing through qWait so that the server can accept
        // and read in between. Running out of time leaves Offset short of the size and gives
        // false, the same as a cut.
        qsizetype Offset = 0;
        QElapsedTimer Clock;
        Clock.start();
        while (Offset < pBytes.size() && Clock.elapsed() < TimeLimit)
        {
            if (!Send(pBytes, &Offset))
                return false;
            QTest::qWait(1);
        }
        return Offset == pBytes.size();
    }
    // Reads once, only up to the end of the handshake's answer.
    QByteArray ReadHead()
    {
        // Takes one byte at a time and stops right at the blank line, so frames the server sends
        // afterwards remain unread in the system's buffer. Reading in larger pieces would swallow
        // some of them and the peer would no longer be deaf. On a timeout the caller gets what has
        // come so far.
        QByteArray Head;
        QElapsedTimer Clock;
        Clock.start();
        while (!Head.endsWith("\r\n\r\n") && Clock.elapsed() < TimeLimit)
        {
            char Byte = 0;
            if (::recv(Descriptor, &Byte, 1, 0) == 1)
                Head.append(Byte);
            else
                QTest::qWait(1);
        }
        return Head;
    }
    // True once the server has closed or cut the connection.
    bool IsCut()
    {
        // MSG_PEEK leaves the byte in place, so asking does not free any room in the receive
        // buffer. A result of 0 is an orderly close, and an error other than "nothing there yet"
        // is a reset.
        char Byte = 0;
        const ssize_t Read = ::recv(Descriptor, &Byte, 1, MSG_PEEK);
        if (Read == 0)
            return true;
        if (Read < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return true;
        // Unread bytes say nothing either way: the send side tells.
        qsizetype Offset = 0;
        // Sending no bytes puts nothing on the connection but still reports one that has failed.
        return !Send(QByteArray(), &Offset);
    }

  private:
    int Descriptor = -1;
};

// A value for each catalogued setting that differs from the panel's default and that the panel
// can hold.
QString NewValue(const SettingEntry& pEntry)
{
    // Settings for which the general rules below would give a value that is out of range or not on
    // offer. ColorBarTest/Level, for one, offers only 75 and 100, so a default plus 7 is neither.
    // The step entry is keyed by its row name with {i}, and so serves every step.
    static const QHash<QString, QString> Special = {
        {u"GlobalSetting/TestMode"_s, u"2"_s},
        {u"GlobalSetting/Language"_s, u"25"_s},
        {u"GrayTest/GrayColor"_s, u"3"_s},
        {u"GradientTest/GradientColor"_s, u"4"_s},
        {u"GridTest/GridMode"_s, u"2"_s},
        {u"GridTest/GridColor"_s, u"2"_s},
        {u"DisplaySetting/TestAreaWidth"_s, u"640"_s},
        {u"DisplaySetting/TestAreaHeight"_s, u"480"_s},
        {u"DisplaySetting/BitDepth"_s, u"10"_s},
        {u"MovingLineTest/Direction"_s, u"1"_s},
        {u"ColorBarTest/Level"_s, u"75"_s},
        {u"LowGrayTest/Channel"_s, u"1"_s},
        {u"ModuleTest/NumberingMode"_s, u"1"_s},
        {u"HdrTest/Transfer"_s, u"1"_s},
        {u"AgingTest/Mode{i}"_s, u"1"_s},
    };
    if (Special.contains(pEntry.Path()))
        return Special.value(pEntry.Path());
    // The opposite of the default, in the lower-case spelling that everySetting compares with; the
    // document itself stores it in capitals.
    if (pEntry.Type == SettingEntry::Kind::Bool)
        return pEntry.Default != 0 ? u"false"_s : u"true"_s;
    // Channel-like ranges get a fixed value, because adding 7 can leave them: a default of 255
    // would become 262. If the default is already 77, 78 is used, so that the value still differs.
    if (pEntry.Minimum == 0 && pEntry.Maximum == 255)
        return pEntry.Default == 77 ? u"78"_s : u"77"_s;
    // Relies on the default lying at least 7 below the maximum. A new setting for which that is
    // not so needs an entry in Special.
    return QString::number(pEntry.Default + 7);
}
} // namespace

// Every test function, and every row of a data-driven one, gets a program of its own: init()
// builds, switches on and pairs it, cleanup() destroys it. Settings, tokens and failure counts
// therefore never carry over from one row to the next. The tests drive the server over sockets
// from the outside and then look at the panel, the document and the picture control from the
// inside.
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

    void abuse_data();
    void abuse();
    void stepsFollowTheRequestsOwnCount();
    void halfUpgradesAreAnsweredAndClosed();
    void pingFloodIsCutOff();
    void storedPortThatIsNoPortFallsBack();

    void pushReachesPhoneWithinHalfASecond();
    void pushNeedsToken();
    void pageIsServedWithTheTable();
    void qrCodeHasQuietZoneAndModules();

  private:
    // Null between tests, and also within storedPortThatIsNoPortFallsBack, which drops it to run a
    // program of its own.
    std::unique_ptr<Program> Running;
    // The token from init()'s pairing. It belongs to the server running at that time and is
    // refused after a switch off and on.
    QByteArray Token;
};

void RemoteControlTest::init()
{
    // The server is switched on and paired with through the same settings and route a user would
    // take, so a failure in either stops each test here with a clear place.
    Running = std::make_unique<Program>();
    QVERIFY(Running->Switch(true));
    QVERIFY(Running->Port() != 0);
    Token = Pair(*Running);
    // A base64 character carries 6 bits, so 22 of them hold 132 bits while 21 would hold only 126.
    // An empty token from a refused pairing fails here too.
    QVERIFY(Token.size() >= 22); // at least 128 bits in base64
}

void RemoteControlTest::cleanup()
{
    // Takes the server and its connections down before the next init(), so places used up or locks
    // set by one test do not reach another.
    Running.reset();
}

void RemoteControlTest::commands_data()
{
    // A row reads: requests that prepare the scene and must all succeed, the command under test,
    // its status, then what must hold afterwards. On a refusal the expected mode is the one from
    // before, so the refused rows also prove that nothing moved.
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
    // Stores a brightness of 200 and then selects the gray test. Starting away from the top end
    // leaves room for a step in either direction.
    const QList<QJsonObject> Gray200 = {QJsonObject{{u"GrayTest/GrayBright"_s, 200}}, Pattern(u"gray"_s)};

    // Goes to gray first, because a fresh program already shows the main picture and the row would
    // otherwise pass without any effect of the command.
    QTest::newRow("pattern main") << QList<QJsonObject>{Pattern(u"gray"_s)} << Pattern(u"main"_s) << 200 << 0
                                  << -1 << "main" << 0 << -1 << -1;
    QTest::newRow("pattern gray") << None << Pattern(u"gray"_s) << 200 << 1 << -1 << "gray" << 0 << -1 << -1;
    QTest::newRow("pattern gradient")
        << None << Pattern(u"gradient"_s) << 200 << 2 << -1 << "gradient" << 0 << -1 << -1;
    // The one pattern whose selection starts the timed run, hence isAuto 1 where the other
    // accepted patterns expect 0.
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
    QTest::newRow("pattern hdr") << None << Pattern(u"hdr"_s) << 200 << 16 << -1 << "hdr" << 0 << -1 << -1;
    // The grid pattern leaves the timed run going; choosing a pattern from the page must end it,
    // which the expected isAuto of 0 checks.
    QTest::newRow("pattern of the page after a seed one")
        << QList<QJsonObject>{Pattern(u"grid"_s)} << Pattern(u"checker"_s) << 200 << 11 << -1 << "checker"
        << 0 << -1 << -1;
    QTest::newRow("seed pattern after one of the page")
        << QList<QJsonObject>{Pattern(u"border"_s)} << Pattern(u"gray"_s) << 200 << 1 << -1 << "gray" << 0
        << -1 << -1;
    // Checker's mode number is 11, but the name column of the interface takes names only: the
    // number is refused and the stored mode stays 0.
    QTest::newRow("pattern by its mode number")
        << None << QJsonObject{{u"command"_s, u"pattern"_s}, {u"name"_s, u"11"_s}} << 400 << 0 << -1 << ""
        << -1 << -1 << -1;
    QTest::newRow("pattern unknown") << None << Pattern(u"rainbow"_s) << 400 << 0 << -1 << "" << -1 << -1
                                     << -1;
    QTest::newRow("pattern without name")
        << None << Command(u"pattern"_s) << 400 << 0 << -1 << "" << -1 << -1 << -1;
    // The patch comes from a measurement program; without one there is nothing to show.
    QTest::newRow("patch without a measurement session")
        << QList<QJsonObject>{Pattern(u"gray"_s)} << Pattern(u"patch"_s) << 400 << 1 << -1 << "gray" << 0
        << -1 << -1;
    // Traced: brightness 200 is stored, gray is chosen, and one step up gives 201. The mode stays
    // 1, and at the next tick the gray picture is handed over with the new colour.
    QTest::newRow("bright-up") << Gray200 << Command(u"bright-up"_s) << 200 << 1 << 201 << "gray" << 0 << -1
                               << -1;
    QTest::newRow("bright-down") << Gray200 << Command(u"bright-down"_s) << 200 << 1 << 199 << "gray" << 0
                                 << -1 << -1;
    // No brightness is set beforehand, so it is the default 255. The step up is accepted but has
    // nowhere to go, and the value stays 255 instead of wrapping to 0.
    QTest::newRow("bright-up at the top") << QList<QJsonObject>{Pattern(u"gray"_s)} << Command(u"bright-up"_s)
                                          << 200 << 1 << 255 << "gray" << 0 << -1 << -1;
    // With the main picture showing, the command answers 200 yet leaves the brightness at 200.
    QTest::newRow("bright-up outside the gray test, as the Up key")
        << QList<QJsonObject>{QJsonObject{{u"GrayTest/GrayBright"_s, 200}}} << Command(u"bright-up"_s) << 200
        << 0 << 200 << "main" << 0 << -1 << -1;
    // From the main picture the timed run moves straight to the first test, gray, so both the
    // stored mode and the picture change along with isAuto.
    QTest::newRow("auto-start") << None << Command(u"auto-start"_s) << 200 << 1 << -1 << "gray" << 1 << -1
                                << -1;
    QTest::newRow("auto-stop") << QList<QJsonObject>{Command(u"auto-start"_s)} << Command(u"auto-stop"_s)
                               << 200 << 1 << -1 << "gray" << 0 << -1 << -1;
    // Aging runs the stored program over whatever was showing; the stored test mode stays.
    QTest::newRow("aging-start") << QList<QJsonObject>{Pattern(u"gray"_s)} << Command(u"aging-start"_s) << 200
                                 << 1 << -1 << "" << 0 << -1 << 1;
    // A second start is accepted and the run goes on; it is neither an error nor a toggle.
    QTest::newRow("aging-start while it runs")
        << QList<QJsonObject>{Command(u"aging-start"_s)} << Command(u"aging-start"_s) << 200 << 0 << -1 << ""
        << -1 << -1 << 1;
    QTest::newRow("aging-stop") << QList<QJsonObject>{Pattern(u"gray"_s), Command(u"aging-start"_s)}
                                << Command(u"aging-stop"_s) << 200 << 1 << -1 << "gray" << -1 << -1 << 0;
    // Stopping what does not run is accepted as well, so a phone with an outdated view gets no
    // error.
    QTest::newRow("aging-stop when none runs")
        << None << Command(u"aging-stop"_s) << 200 << 0 << -1 << "main" << -1 << -1 << 0;
    // Shows the panel first, since it starts hidden and hiding it would otherwise prove nothing.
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
        // Preparation steps come in two kinds, told apart by their key: an object with "command"
        // is a command, anything else a set of settings.
        const QByteArray Path = Step.contains(u"command"_s) ? "/api/command" : "/api/settings";
        QCOMPARE(Call(Port, "POST", Path, Step, Token).Status, 200);
    }
    const Reply Answer = Call(Port, "POST", "/api/command", command, Token);
    QCOMPARE(Answer.Status, status);
    // A refusal has to explain itself in "error"; an accepted command answers with the state after
    // it, which must already hold the new mode.
    if (status != 200)
        QVERIFY(!Answer.Body.value(u"error"_s).toString().isEmpty());
    else
        QCOMPARE(Answer.Body.value(u"GlobalSetting/TestMode"_s).toInt(), testMode);

    // Read from the document itself, so that an answer which merely claims the change is not
    // enough.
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
        // Maps the names in the picture column to the objects the control owns. Comparing pointers
        // tells precisely which picture was handed over, not just one that looks alike. A name
        // added to the rows needs an entry here.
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
            {u"hdr"_s, Running->Control->GetPicture(TestModes::Hdr)},
        };
        // Cleared first: an earlier tick may have left the expected pointer behind, and the row
        // would then pass even if this tick showed nothing.
        Running->Shown = nullptr;
        Running->Control->TimeOut();
        QCOMPARE(Running->Shown, Pictures.value(picture));
        // With the default gray colour the brightness sits in the red channel alone, so 201 must
        // appear as the colour 201, 0, 0.
        if (grayBright >= 0 && picture == u"gray"_s)
            QCOMPARE(Running->Control->GetGrayPicture()->GetColor(), QColor(grayBright, 0, 0));
    }
}

void RemoteControlTest::everySetting_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value");
    // The rows come from the settings table itself, so a setting added there is tested without
    // touching this function, provided NewValue finds a valid value for it.
    for (const SettingEntry& Entry : SettingsTable::Entries())
    {
        // Those the phone may not change have their rows in badSettings.
        if (Entry.Section == Sections::RemoteControl || Entry.Section == Sections::PatternGenerator ||
            Entry.Key == Keys::IsAllFlash || Entry.Key == Keys::Screen)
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
    // Looks the row's path up again, since for a step it is a concrete one such as AgingTest/Mode5
    // while the table has one entry for all steps.
    const SettingEntry* Entry = SettingsTable::Find(path);
    QVERIFY(Entry != nullptr);
    // The server insists on the JSON type, a switch as true or false and a number as a number, as
    // the rows of badSettings show for the opposite case.
    const QJsonValue Json =
        Entry->Type == SettingEntry::Kind::Bool ? QJsonValue(value == u"true"_s) : QJsonValue(value.toInt());
    const Reply Answer = Call(Running->Port(), "POST", "/api/settings", QJsonObject{{path, Json}}, Token);
    QCOMPARE(Answer.Status, 200);
    // The answer, the stored document and the panel's next save all say the same.
    QCOMPARE(Answer.Body.value(path), Json);
    const QString Key = path.section(u'/', 1); // "Mode3" for a step's key
    // Switches are stored in capitals, so "true" sent by the phone must read TRUE in the document;
    // numbers are stored as sent.
    QCOMPARE(Running->Config.GetString(Entry->Section, Key, QString()),
             Entry->Type == SettingEntry::Kind::Bool ? value.toUpper() : value);
    // An empty change makes the panel save what its widgets hold. A value that had reached the
    // document but not the widget would be overwritten with the old one here.
    Running->Panel->ApplySettings({}, nullptr);
    QCOMPARE(Running->Config.GetString(Entry->Section, Key, QString()),
             Entry->Type == SettingEntry::Kind::Bool ? value.toUpper() : value);
}

void RemoteControlTest::badSettings_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    // A valid brightness stands beside the unknown key. The server has to judge the whole request
    // before applying any of it, or the 10 would be stored.
    QTest::newRow("unknown key") << QByteArray(R"({"GrayTest/GrayBright": 10, "GrayTest/Shine": 1})")
                                 << u"Unknown setting GrayTest/Shine."_s;
    QTest::newRow("bad value after a good one")
        << QByteArray(R"({"GrayTest/GrayBright": 10, "GrayTest/Red": 256})")
        << u"Bad value for GrayTest/Red."_s;
    QTest::newRow("text for a number")
        << QByteArray(R"({"GrayTest/GrayBright": "10"})") << u"Bad value for GrayTest/GrayBright."_s;
    // A fraction must be refused and not cut down to 10.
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
    // No phone may make the program connect to a host of its choosing.
    QTest::newRow("the measurement program's host")
        << QByteArray(R"({"PatternGenerator/Host": "203.0.113.9"})")
        << u"PatternGenerator/Host is changed at the computer only."_s;
    QTest::newRow("the measurement protocol")
        << QByteArray(R"({"PatternGenerator/Protocol": 1})")
        << u"PatternGenerator/Protocol is changed at the computer only."_s;
    // {i} is how the table spells the row for all steps. It exists in the table but names no
    // setting that could be stored, so it has to be treated as unknown.
    QTest::newRow("the steps' row name, not a step")
        << QByteArray(R"({"GrayTest/GrayBright": 10, "AgingTest/Mode{i}": 1})")
        << u"Unknown setting AgingTest/Mode{i}."_s;
    QTest::newRow("a step beyond the longest program")
        << QByteArray(R"({"AgingTest/Seconds65": 60})") << u"Unknown setting AgingTest/Seconds65."_s;
    // "01" would read as the number 1. Refusing it keeps a single spelling for each step, so no
    // second key for the same step gets into the document.
    QTest::newRow("a step's number spelt oddly")
        << QByteArray(R"({"AgingTest/Seconds01": 60})") << u"Unknown setting AgingTest/Seconds01."_s;
    // Valid JSON, but an array; the next row is not JSON at all. Both get the same message.
    QTest::newRow("not an object") << QByteArray("[1,2]") << u"The body must be a JSON object."_s;
    QTest::newRow("not JSON") << QByteArray("GrayBright=10") << u"The body must be a JSON object."_s;
}

void RemoteControlTest::badSettings()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    // Taken after pairing, so the comparison below covers this one request only.
    const ConfigDocument::SectionMap Before = Running->Stored();
    const Reply Answer = Exchange(Running->Port(), RawRequest("POST", "/api/settings", body, Token));
    QCOMPARE(Answer.Status, 400);
    QCOMPARE(Answer.Body.value(u"error"_s).toString(), message);
    // Nothing of the request was applied, not even its good part.
    QCOMPARE(Running->Stored(), Before);
    // The widget is checked separately: the panel could hold the refused value while the document
    // is still right, and would then store it at its next save. 255 is the default brightness.
    QCOMPARE(Running->Panel->findChild<QSpinBox*>(u"GrayBrightSpinBox"_s)->value(), 255);
}

void RemoteControlTest::stateNamesEverySettingAndShowing()
{
    // A fresh program is asked, so besides the complete list of keys the defaults can be checked
    // too.
    const Reply Answer = Call(Running->Port(), "GET", "/api/state", QJsonObject(), Token);
    QCOMPARE(Answer.Status, 200);
    QStringList Expected;
    for (const SettingEntry& Entry : SettingsTable::Entries())
    {
        // A step's keys once for each step of the default program.
        if (Entry.IsPerStep())
        {
            for (int Step = 1; Step <= PanelDefaults::AgingStepCount; ++Step)
                Expected.append(Entry.PathAt(Step));
        }
        else
            Expected.append(Entry.Path());
    }
    Expected.append(u"showing"_s);
    Expected.append(u"measurement"_s);
    // Both lists are sorted and compared whole, so a key that is missing fails as surely as one
    // that should not be there.
    Expected.sort();
    // This local list hides the settings' Keys from here to the end of the function.
    QStringList Keys = Answer.Body.keys();
    Keys.sort();
    QCOMPARE(Keys, Expected);
    QCOMPARE(Answer.Body.value(u"showing"_s).toString(), u"main"_s);
    QCOMPARE(Answer.Body.value(u"measurement"_s).toString(), u"off"_s);
    QCOMPARE(Answer.Body.value(u"PatternGenerator/Protocol"_s).toInt(), 0);
    QCOMPARE(Answer.Body.value(u"GrayTest/GrayBright"_s).toInt(), 255);
    QCOMPARE(Answer.Body.value(u"RemoteControl/IsEnabled"_s).toBool(), true);
}

// An aging run shows its own steps over the stored test; "showing" says which.
void RemoteControlTest::showingIsTheAgingStep()
{
    // Returns the raw JSON value because "showing" has two forms: a text for a named pattern and a
    // number for a mode that has no name.
    const auto Showing = [this] {
        return Call(Running->Port(), "GET", "/api/state", QJsonObject(), Token).Body.value(u"showing"_s);
    };
    const auto Send = [this](const QByteArray& pPath, const QJsonObject& pBody) {
        return Call(Running->Port(), "POST", pPath, pBody, Token).Status;
    };
    // The first step is set before the run starts, since a run works from the program it read at
    // its start.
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
    // The stored mode was gray all along, so ending the run brings gray back without any new
    // pattern command.
    QCOMPARE(Showing().toString(), u"gray"_s);
}

void RemoteControlTest::security_data()
{
    QTest::addColumn<QByteArray>("request"); // %TOKEN% is replaced by a valid token
    QTest::addColumn<int>("status");

    // Harmless if refused, visible if not: a brightness of 3 would show up when the stored
    // settings are compared.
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
    // Without a token an unknown path under /api/ answers 401 just as a known one does, and only
    // with a token 404 as in the next row. A caller who has not paired cannot learn which paths
    // exist.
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
    // With a valid token, so that the 405 comes from the method alone.
    QTest::newRow("wrong method") << RawRequest("GET", "/api/settings", QByteArray(), "%TOKEN%") << 405;
    // The body is passed as null, so no Content-Length is sent and the chunked encoding is all the
    // server has to go by. It answers 411, asking for a length, and does not try to read the
    // chunks.
    QTest::newRow("chunked body") << RawRequest("POST", "/api/settings", QByteArray(), "%TOKEN%",
                                                "Transfer-Encoding: chunked\r\n") +
                                         "5\r\n{\"a\":\r\n0\r\n\r\n"
                                  << 411;
    // 20000 bytes of one header with no line end. The refusal has to come while the head is still
    // unfinished, as the blank line that would complete it is never sent.
    QTest::newRow("endless head") << QByteArray("GET / HTTP/1.1\r\nX-Pad: ") + QByteArray(20000, 'a') << 431;
}

void RemoteControlTest::security()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    // The token is known only now; rows without the placeholder pass through unchanged.
    request.replace("%TOKEN%", Token);
    const ConfigDocument::SectionMap Before = Running->Stored();
    const Reply Answer = Exchange(Running->Port(), request);
    QCOMPARE(Answer.Status, status);
    // Without these headers a browser does not let a page from another origin read the answer, so
    // none may appear on any reply, refused or not.
    QVERIFY(!Answer.Head.toLower().contains("access-control-"));
    QCOMPARE(Running->Stored(), Before);
    QVERIFY(Running->Panel->isVisible() == false);
}

void RemoteControlTest::lockoutEndsAndCountsAgain()
{
    const quint16 Port = Running->Port();
    const QString Code = Running->Code();
    // Any fixed wrong code could happen to be the real one, so the second is taken in that case.
    const QString Wrong = Code == u"000000"_s ? u"000001"_s : u"000000"_s;
    // Shortened so that the test can outwait it; the full length is checked at the end on a gate
    // of its own. MaximumFailures tries are each answered 403, the last included, and the lock
    // shows from the next request on.
    Running->Remote->GetServer()->GetGate().SetLockoutMilliseconds(300);
    for (int Try = 0; Try < PairingGate::MaximumFailures; ++Try)
        QCOMPARE(Call(Port, "POST", "/api/pair", QJsonObject{{u"code"_s, Wrong}}, QByteArray()).Status, 403);
    // Locked: even the right code is refused, and the answer says for how long.
    const Reply Locked = Call(Port, "POST", "/api/pair", QJsonObject{{u"code"_s, Code}}, QByteArray());
    QCOMPARE(Locked.Status, 429);
    // The header counts whole seconds, so what is left of 300 ms is rounded up to 1. Rounding down
    // would give 0 and invite an immediate retry.
    QVERIFY(Locked.Head.toLower().contains("retry-after: 1"));
    // Tokens paired before still work.
    QCOMPARE(Call(Port, "GET", "/api/state", QJsonObject(), Token).Status, 200);
    // 100 ms longer than the lock, so it has surely ended.
    QTest::qWait(400);
    QCOMPARE(Call(Port, "POST", "/api/pair", QJsonObject{{u"code"_s, Code}}, QByteArray()).Status, 200);
    // The count starts afresh: four wrong tries do not lock.
    for (int Try = 0; Try < PairingGate::MaximumFailures - 1; ++Try)
        QCOMPARE(Call(Port, "POST", "/api/pair", QJsonObject{{u"code"_s, Wrong}}, QByteArray()).Status, 403);
    // One try short of the limit, so the right code must still be accepted.
    QCOMPARE(Call(Port, "POST", "/api/pair", QJsonObject{{u"code"_s, Code}}, QByteArray()).Status, 200);

    // The real lockout is half a minute.
    PairingGate Gate;
    // A null token pointer is passed because only the outcome matters here.
    for (int Try = 0; Try < PairingGate::MaximumFailures; ++Try)
        QVERIFY(Gate.Pair(u"x"_s, nullptr) == PairingGate::Outcome::WrongCode);
    // The range leaves up to a second for the time that has passed since the lock was set, and the
    // upper bound shows that it was not set longer.
    QVERIFY(Gate.RemainingLockout() > 29000 && Gate.RemainingLockout() <= 30000);
    QVERIFY(Gate.Pair(Gate.GetCode(), nullptr) == PairingGate::Outcome::LockedOut);
}

void RemoteControlTest::oversizedBodyIsRefusedBeforeItArrives()
{
    const quint16 Port = Running->Port();
    // Only the head is sent: the refusal must not wait for a body that never comes.
    QByteArray Head = "POST /api/settings HTTP/1.1\r\nHost: 127.0.0.1:%PORT%\r\nAuthorization: Bearer " +
                      Token + "\r\nContent-Length: 65537\r\n\r\n";
    // The announced length, 65537, is one byte over 64 KiB, so the size given in the head alone
    // decides. A server that waited for the body would run into Exchange's time limit and yield
    // status 0.
    QCOMPARE(Exchange(Port, Head).Status, 413);
    // A body of exactly 64 KiB is read and judged on its content.
    QByteArray Body = R"({"GrayTest/GrayBright": 9})";
    // Spaces after the object are valid JSON, so padding reaches exactly 65536 bytes without
    // changing what the body says. The limit is thereby shown to be inclusive.
    Body.append(QByteArray(65536 - Body.size(), ' '));
    QCOMPARE(Exchange(Port, RawRequest("POST", "/api/settings", Body, Token)).Status, 200);
    QCOMPARE(Running->Int(Sections::GrayTest, Keys::GrayBright), 9);
    // The same with the body sent in full.
    Body.append(' ');
    // One space more makes 65537 bytes, now really sent.
    QCOMPARE(Exchange(Port, RawRequest("POST", "/api/settings", Body, Token)).Status, 413);
    QCOMPARE(Running->Int(Sections::GrayTest, Keys::GrayBright), 9);
}

void RemoteControlTest::connectionsAndPhonesAtMost()
{
    const quint16 Port = Running->Port();
    std::vector<std::unique_ptr<QTcpSocket>> Idle;
    // Connections that send nothing still take a place each, up to the last one allowed.
    for (int Index = 0; Index < ConnectionListener::MaximumConnections; ++Index)
    {
        Idle.push_back(std::make_unique<QTcpSocket>());
        Idle.back()->connectToHost(QHostAddress::LocalHost, Port);
        QVERIFY(Idle.back()->waitForConnected(TimeLimit));
    }
    // waitForConnected is satisfied by the listen queue alone; this wait lets the server accept
    // the sockets and count them. Without it the next request could arrive before the places are
    // taken.
    QTest::qWait(100);
    QCOMPARE(Exchange(Port, RawRequest("GET", "/api/state", QByteArray(), Token)).Status, 503);
    // Destroying one socket frees one place, and the wait after it gives the server time to notice
    // before the next request.
    Idle.pop_back();
    QTest::qWait(100);
    QCOMPARE(Exchange(Port, RawRequest("GET", "/api/state", QByteArray(), Token)).Status, 200);

    // At most sixteen phones listen for pushes.
    Idle.clear();
    std::vector<std::unique_ptr<QWebSocket>> Phones;
    // One phone more than allowed. Each waits for the end of its handshake before the next is
    // opened, so the surplus one is surely the last.
    for (int Index = 0; Index < RemoteServer::MaximumPushClients + 1; ++Index)
    {
        Phones.push_back(std::make_unique<QWebSocket>());
        Phones.back()->open(QUrl(u"ws://127.0.0.1:%1/api/push"_s.arg(Port)));
        QTRY_VERIFY_WITH_TIMEOUT(Phones.back()->state() != QAbstractSocket::ConnectingState, TimeLimit);
        // The surplus phone may already be turned away during the handshake, and then there is no
        // channel to send on.
        if (Phones.back()->state() == QAbstractSocket::ConnectedState)
            Phones.back()->sendTextMessage(QString::fromLatin1(R"({"token":")" + Token + R"("})"));
    }
    // A phone counts once it has sent its token, which takes a few rounds of events, hence the
    // repeated comparison.
    QTRY_COMPARE_WITH_TIMEOUT(Running->Remote->GetServer()->PushClients(), RemoteServer::MaximumPushClients,
                              TimeLimit);
    QVERIFY(Phones.back()->state() != QAbstractSocket::ConnectedState);
}

void RemoteControlTest::switchingOffClosesEveryConnection()
{
    const quint16 Port = Running->Port();
    QWebSocket Phone;
    // Created before the connection opens, so the first message cannot slip past it.
    QSignalSpy Messages(&Phone, &QWebSocket::textMessageReceived);
    Phone.open(QUrl(u"ws://127.0.0.1:%1/api/push"_s.arg(Port)));
    QTRY_COMPARE_WITH_TIMEOUT(Phone.state(), QAbstractSocket::ConnectedState, TimeLimit);
    Phone.sendTextMessage(QString::fromLatin1(R"({"token":")" + Token + R"("})"));
    // The state at once, and on a slow machine perhaps a change the picture control made since.
    QTRY_VERIFY_WITH_TIMEOUT(Messages.size() >= 1, TimeLimit);
    QTcpSocket Idle;
    Idle.connectToHost(QHostAddress::LocalHost, Port);
    QVERIFY(Idle.waitForConnected(TimeLimit));
    // No blank line follows, so the server is still waiting for the rest when it is switched off.
    // Together with the paired phone this covers a connection in use and one stuck halfway.
    Idle.write("GET /api/state HTTP/1.1\r\n"); // half a request
    // Gives the server time to accept the socket and read the half request; otherwise the close
    // would meet a connection it does not know yet.
    QTest::qWait(100);

    QVERIFY(Running->Switch(false));
    QTRY_COMPARE_WITH_TIMEOUT(Phone.state(), QAbstractSocket::UnconnectedState, TimeLimit);
    QTRY_COMPARE_WITH_TIMEOUT(Idle.state(), QAbstractSocket::UnconnectedState, TimeLimit);
    QTcpSocket Late;
    Late.connectToHost(QHostAddress::LocalHost, Port);
    // Passes if the connection is refused, and also if it is accepted somewhere but no answer
    // comes.
    QVERIFY(!Late.waitForConnected(1000) || !Late.waitForReadyRead(500));

    // Switched on again, the old token is worth nothing.
    QVERIFY(Running->Switch(true));
    // The port is asked for anew, as switching on again takes a fresh one. The 401 then comes from
    // the new server and shows that tokens end with the server that issued them.
    QCOMPARE(Call(Running->Port(), "GET", "/api/state", QJsonObject(), Token).Status, 401);
}

void RemoteControlTest::newCodeAtEverySwitchOn()
{
    // A set, so equal codes fall together and its size counts the different ones. The bound of 3
    // at the end tolerates a single coincidence among the four.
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
    // A change made with the token comes first, so the document is examined after the token has
    // been in use.
    QCOMPARE(
        Call(Running->Port(), "POST", "/api/settings", QJsonObject{{u"GrayTest/GrayBright"_s, 20}}, Token)
            .Status,
        200);
    // ToXml gives the text form of the whole document, so the search covers every section and key.
    const QByteArray Stored = Running->Config.ToXml();
    QVERIFY(!Stored.contains(Token));
}

// What a stranger, a web page elsewhere or a value without meaning can try. A refusal changes
// nothing, and nothing but a real try with a code counts toward the pairing lockout.
void RemoteControlTest::abuse_data()
{
    QTest::addColumn<QByteArray>("request"); // %TOKEN% and %PORT% are put in
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("failures"); // wrong codes counted afterwards

    const QString Foreign = u"Requests from other web pages are not allowed."_s;
    const QString NotJson = u"Send the body as application/json."_s;
    const QString NotOwnHost =
        u"Open the address the program shows: this server answers only for its own addresses."_s;
    const QByteArray WrongCode = R"({"code":"wrong!"})";
    // Builds the request by hand because RawRequest always names JSON as the type, and here the
    // type and the origin are what varies. The Host is the right one, so a refusal is due to the
    // headers passed in.
    auto Post = [](const QByteArray& pPath, const QByteArray& pBody, const QByteArray& pHeaders) {
        return "POST " + pPath + " HTTP/1.1\r\nHost: 127.0.0.1:%PORT%\r\n" + pHeaders +
               "Content-Length: " + QByteArray::number(pBody.size()) + "\r\n\r\n" + pBody;
    };
    // A null pHost leaves the Host line out altogether. The token is always valid, which makes the
    // 403 rows prove that a token does not make up for a wrong host or origin.
    auto Get = [](const QByteArray& pPath, const QByteArray& pHost, const QByteArray& pHeaders) {
        return "GET " + pPath + " HTTP/1.1\r\n" +
               (pHost.isNull() ? QByteArray() : "Host: " + pHost + "\r\n") +
               "Authorization: Bearer %TOKEN%\r\n" + pHeaders + "\r\n";
    };

    // Any page on the venue's network could post these; none may lock pairing.
    QTest::newRow("pair: text/plain from a page elsewhere")
        << Post("/api/pair", WrongCode, "Content-Type: text/plain\r\nOrigin: http://evil.example\r\n") << 403
        << Foreign << 0;
    // The row before, with a wrong type and a foreign origin together, gets the message about the
    // origin; only without an Origin does the type decide. The order of the two checks is thus
    // part of what is tested.
    QTest::newRow("pair: text/plain without Origin")
        << Post("/api/pair", WrongCode, "Content-Type: text/plain;charset=UTF-8\r\n") << 403 << NotJson << 0;
    QTest::newRow("pair: form") << Post("/api/pair", WrongCode,
                                        "Content-Type: application/x-www-form-urlencoded\r\n")
                                << 403 << NotJson << 0;
    QTest::newRow("pair: no Content-Type")
        << Post("/api/pair", WrongCode, QByteArray()) << 403 << NotJson << 0;
    // Only the part before the semicolon is the type, so JSON named in a parameter does not count.
    // The page's own request further down has a charset after a true JSON type and is accepted.
    QTest::newRow("pair: JSON named in passing")
        << Post("/api/pair", WrongCode, "Content-Type: text/plain; x=application/json\r\n") << 403 << NotJson
        << 0;
    QTest::newRow("pair: JSON from a page elsewhere")
        << Post("/api/pair", WrongCode, "Content-Type: application/json\r\nOrigin: http://evil.example\r\n")
        << 403 << Foreign << 0;
    // An origin is scheme, host and port together. This row has the right host with another port,
    // the next one the right host and port with https.
    QTest::newRow("pair: Origin of another port")
        << Post("/api/pair", WrongCode, "Content-Type: application/json\r\nOrigin: http://127.0.0.1:1\r\n")
        << 403 << Foreign << 0;
    QTest::newRow("pair: Origin of another scheme")
        << Post("/api/pair", WrongCode,
                "Content-Type: application/json\r\nOrigin: https://127.0.0.1:%PORT%\r\n")
        << 403 << Foreign << 0;
    QTest::newRow("pair: opaque Origin")
        << Post("/api/pair", WrongCode, "Content-Type: application/json\r\nOrigin: null\r\n") << 403
        << Foreign << 0;
    // Post writes the proper Host, so the name is swapped in afterwards. The port stays right,
    // which leaves the name as the only thing wrong.
    QTest::newRow("pair: a host name") << Post("/api/pair", WrongCode, "Content-Type: application/json\r\n")
                                              .replace("127.0.0.1:%PORT%", "rebound.example:%PORT%")
                                       << 403 << NotOwnHost << 0;
    // The page itself, as a browser sends it: a real try.
    QTest::newRow("pair: the page's own request")
        << Post("/api/pair", WrongCode,
                "Content-Type: application/json; charset=utf-8\r\nOrigin: http://127.0.0.1:%PORT%\r\n")
        << 403 << u"Wrong code."_s << 1;

    // A page that had its own name pointed at this computer addresses it by that name.
    QTest::newRow("state: a host name")
        << Get("/api/state", "rebound.example:%PORT%", QByteArray()) << 403 << NotOwnHost << 0;
    // A Host without a port means port 80 in HTTP, which is not where this server listens.
    QTest::newRow("state: no port") << Get("/api/state", "127.0.0.1", QByteArray()) << 403 << NotOwnHost << 0;
    QTest::newRow("state: another port")
        << Get("/api/state", "127.0.0.1:1", QByteArray()) << 403 << NotOwnHost << 0;
    QTest::newRow("state: no Host") << Get("/api/state", QByteArray(), QByteArray()) << 403 << NotOwnHost
                                    << 0;
    // The one name accepted besides the address. The answer has no "error", so the expected text
    // is empty.
    QTest::newRow("state: localhost")
        << Get("/api/state", "localhost:%PORT%", QByteArray()) << 200 << QString() << 0;
    QTest::newRow("state: from a page elsewhere")
        << Get("/api/state", "127.0.0.1:%PORT%", "Origin: http://evil.example\r\n") << 403 << Foreign << 0;
    // The page needs no token, yet it too is kept from a foreign name, or a page loaded under that
    // name would share its origin.
    QTest::newRow("page: a host name")
        << Get("/", "rebound.example:%PORT%", QByteArray()) << 403 << NotOwnHost << 0;
    // Judged during the handshake, before any token message could be sent, so the answer is plain
    // HTTP and no push channel opens.
    QTest::newRow("push: a host name")
        << Handshake().replace("127.0.0.1:%PORT%", "rebound.example:%PORT%") << 403 << NotOwnHost << 0;
    QTest::newRow("push: from a page elsewhere")
        << Handshake("/api/push", "Origin: http://evil.example\r\n") << 403 << Foreign << 0;
    QTest::newRow("settings: text/plain with a token")
        << Post("/api/settings", R"({"GrayTest/GrayBright": 3})",
                "Authorization: Bearer %TOKEN%\r\n"
                "Content-Type: text/plain\r\n")
        << 403 << NotJson << 0;
    QTest::newRow("command: no Content-Type")
        << Post("/api/command", R"({"command":"panel-show"})", "Authorization: Bearer %TOKEN%\r\n") << 403
        << NotJson << 0;

    // Values that mean nothing on the wall. The program has three steps here.
    auto Settings = [](const QByteArray& pBody) {
        // Correct in host, type and token, so that only the value can be the reason for a refusal.
        return RawRequest("POST", "/api/settings", pBody, "%TOKEN%");
    };
    QTest::newRow("a test mode below every picture") << Settings(R"({"GlobalSetting/TestMode": -1})") << 400
                                                     << u"Bad value for GlobalSetting/TestMode."_s << 0;
    QTest::newRow("a test mode without a picture") << Settings(R"({"GlobalSetting/TestMode": 42})") << 400
                                                   << u"Bad value for GlobalSetting/TestMode."_s << 0;
    // Steps are held to modes that have a picture too, and the message names the step itself, not
    // the table's row.
    QTest::newRow("an aging step's mode without a picture")
        << Settings(R"({"AgingTest/Mode1": 7})") << 400 << u"Bad value for AgingTest/Mode1."_s << 0;
    // The 3 in the message is the length that abuse() sets before each request, so these rows and
    // that call belong together.
    QTest::newRow("a step far beyond the program")
        << Settings(R"({"GrayTest/GrayBright": 10, "AgingTest/Mode50": 1})") << 400
        << u"AgingTest/Mode50 is not a step of the aging program, which has 3."_s << 0;
    QTest::newRow("the step after the last")
        << Settings(R"({"AgingTest/Seconds4": 60})") << 400
        << u"AgingTest/Seconds4 is not a step of the aging program, which has 3."_s << 0;
    QTest::newRow("a step beyond the length the request gives")
        << Settings(R"({"AgingTest/StepCount": 4, "AgingTest/Mode5": 1})") << 400
        << u"AgingTest/Mode5 is not a step of the aging program, which has 4."_s << 0;
    // Step 3 exists in the stored program, but the same request shortens it to 2. The request's
    // own length counts, and the row before shows the same for a longer one.
    QTest::newRow("a step cut off by the length the request gives")
        << Settings(R"({"AgingTest/StepCount": 2, "AgingTest/Mode3": 1})") << 400
        << u"AgingTest/Mode3 is not a step of the aging program, which has 2."_s << 0;
}

void RemoteControlTest::abuse()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(QString, error);
    QFETCH(int, failures);
    // Sets the length the step rows speak of. It has to come before the settings are copied, or
    // this change would look like one made by the request.
    QVERIFY(Running->Panel->ApplySettings({{u"AgingTest/StepCount"_s, u"3"_s}}, nullptr));
    request.replace("%TOKEN%", Token);
    const ConfigDocument::SectionMap Before = Running->Stored();
    const Reply Answer = Exchange(Running->Port(), request);
    QCOMPARE(Answer.Status, status);
    QCOMPARE(Answer.Body.value(u"error"_s).toString(), error);
    QVERIFY(!Answer.Head.toLower().contains("access-control-"));
    QCOMPARE(Running->Stored(), Before);
    // Only the row with the page's own request expects 1. A refused page elsewhere that raised
    // this count could lock out the operator by repeating it.
    QCOMPARE(Running->Remote->GetServer()->GetGate().FailureCount(), failures);
    QCOMPARE(Running->Remote->GetServer()->PushClients(), 0);
    QVERIFY(!Running->Panel->isVisible());
}

void RemoteControlTest::stepsFollowTheRequestsOwnCount()
{
    // Step 3 is the last of a program of three, so setting it must just succeed; the rows of abuse
    // cover the step after it.
    QVERIFY(Running->Panel->ApplySettings({{u"AgingTest/StepCount"_s, u"3"_s}}, nullptr));
    const quint16 Port = Running->Port();
    QCOMPARE(Call(Port, "POST", "/api/settings", QJsonObject{{u"AgingTest/Mode3"_s, 2}}, Token).Status, 200);
    QCOMPARE(Running->Int(Sections::AgingTest, u"Mode3"_s), 2);
    // A longer program and its new last step in one request.
    const Reply Answer = Call(Port, "POST", "/api/settings",
                              QJsonObject{{u"AgingTest/StepCount"_s, 5}, {u"AgingTest/Mode5"_s, 3}}, Token);
    // QJsonObject writes its keys in sorted order, so Mode5 stands before StepCount in the body.
    // Applying or checking the keys one by one as they come would refuse step 5 of a program still
    // three steps long; the count has to be looked at first.
    QCOMPARE(Answer.Status, 200);
    QCOMPARE(Answer.Body.value(u"AgingTest/Mode5"_s).toInt(), 3);
    QCOMPARE(Running->Int(Sections::AgingTest, Keys::StepCount), 5);
    QCOMPARE(Running->Int(Sections::AgingTest, u"Mode5"_s), 3);
}

// A handshake that Qt does not take as one (no "Connection: Upgrade") is an ordinary request: it
// is answered and closed at once, so a crowd of them neither lingers nor keeps a phone out.
// Handshakes turned away, or dropped by their sender at once, leave nothing on stderr.
void RemoteControlTest::halfUpgradesAreAnsweredAndClosed()
{
    // Makes the test fail on any Qt warning that matches, from here to its end, including those
    // raised by connections the checks below no longer look at.
    QTest::failOnWarning(QRegularExpression(u"device not open|WebSocket received"_s));
    const quint16 Port = Running->Port();
    // The port is written in here because these bytes go straight to a socket and not through
    // Exchange.
    const QByteArray Half = "GET /api/push HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(Port) +
                            "\r\nUpgrade: websocket\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                            "Sec-WebSocket-Version: 13\r\n\r\n";
    // Two crowds, each within the limit of connections, together beyond it.
    for (int Crowd = 0; Crowd < 2; ++Crowd)
    {
        std::vector<std::unique_ptr<QTcpSocket>> Halves;
        // Five eighths of the limit per crowd makes ten eighths for both. If the limit were 32,
        // that would be 20 and 20, and the second crowd would only fit if the first had given its
        // places back.
        for (int Index = 0; Index < ConnectionListener::MaximumConnections * 5 / 8; ++Index)
        {
            Halves.push_back(std::make_unique<QTcpSocket>());
            Halves.back()->connectToHost(QHostAddress::LocalHost, Port);
            QVERIFY(Halves.back()->waitForConnected(TimeLimit));
            Halves.back()->write(Half);
        }
        // The whole crowd is sent before any of it is checked, so the connections do overlap. Each
        // has to be closed by the server itself; the 401 is the ordinary answer to a request
        // without a token.
        for (const std::unique_ptr<QTcpSocket>& Socket : Halves)
        {
            QTRY_COMPARE_WITH_TIMEOUT(Socket->state(), QAbstractSocket::UnconnectedState, TimeLimit);
            QVERIFY(Socket->readAll().startsWith("HTTP/1.1 401"));
        }
    }
    // A phone gets in, and pairs its push channel.
    QCOMPARE(Exchange(Port, RawRequest("GET", "/api/state", QByteArray(), Token)).Status, 200);
    // Stays open to the end of the test, which is why exactly one push client is expected in the
    // last line.
    QWebSocket Phone;
    QSignalSpy Messages(&Phone, &QWebSocket::textMessageReceived);
    Phone.open(QUrl(u"ws://127.0.0.1:%1/api/push"_s.arg(Port)));
    QTRY_COMPARE_WITH_TIMEOUT(Phone.state(), QAbstractSocket::ConnectedState, TimeLimit);
    Phone.sendTextMessage(QString::fromLatin1(R"({"token":")" + Token + R"("})"));
    QTRY_VERIFY_WITH_TIMEOUT(Messages.size() >= 1, TimeLimit);

    // Turned away here, or by the WebSocket server as no handshake it knows, or hung up on by
    // their sender before the server read them.
    QCOMPARE(Exchange(Port, Handshake("/api/state")).Status, 404);
    // A version the server does not speak gets a proper 400, whereas the handshake without its
    // key, next, is closed without a word and so has status 0.
    QCOMPARE(
        Exchange(Port, Handshake().replace("Sec-WebSocket-Version: 13", "Sec-WebSocket-Version: 99")).Status,
        400);
    QCOMPARE(Exchange(Port, Handshake().replace("Sec-WebSocket-Key", "X-Key")).Status,
             0); // closed unanswered
    for (int Index = 0; Index < 8; ++Index)
    {
        QTcpSocket Quitter;
        Quitter.connectToHost(QHostAddress::LocalHost, Port);
        QVERIFY(Quitter.waitForConnected(TimeLimit));
        // Filled in by hand, since this request does not pass through Exchange either.
        Quitter.write(Handshake().replace("%PORT%", QByteArray::number(Port)));
        QVERIFY(Quitter.waitForBytesWritten(TimeLimit));
        // abort() drops the connection at once. No events have run since it was opened, so the
        // server first meets it when its sender is already gone.
        Quitter.abort();
    }
    // Lets the server work through the eight abandoned handshakes; a warning it gives about them
    // falls into this time and fails the test.
    QTest::qWait(300);
    QCOMPARE(Running->Remote->GetServer()->PushClients(), 1);
}

// A WebSocket that pings without end and never reads what is answered is cut off once a
// megabyte waits for it, well before its pairing deadline; the memory of the program stays within
// a few megabytes meanwhile. One that never reads and never pairs is cut off at the deadline,
// not merely sent a close frame that it will never read either.
void RemoteControlTest::pingFloodIsCutOff()
{
    const quint16 Port = Running->Port();
    const QByteArray Upgrade = Handshake().replace("%PORT%", QByteArray::number(Port));
    // Opened before the flood and then left alone, so its pairing deadline runs while the other
    // peer is being cut off. One test thus covers both ways to lose the connection.
    DeafPeer Silent(Port);
    QVERIFY(Silent.SendAll(Upgrade));
    QVERIFY(Silent.ReadHead().startsWith("HTTP/1.1 101"));
    // Started after the server's answer was read, so it runs slightly behind the server's own
    // timer. The tolerance in the last line takes up that difference as well.
    QElapsedTimer Since;
    Since.start();

    DeafPeer Flooder(Port);
    QVERIFY(Flooder.SendAll(Upgrade));
    QVERIFY(Flooder.ReadHead().startsWith("HTTP/1.1 101"));

    // One block of whole ping frames, sent over and over. Each frame is 131 bytes, so the loop
    // stops at 501 of them, 65631 bytes.
    QByteArray Pings;
    while (Pings.size() < 64 * 1024)
        Pings += ClientFrame(0x9, QByteArray(125, 'p'));
    // Measured once both connections stand and the block is built, so that only the growth during
    // the flood counts.
    const qint64 Start = ResidentBytes();
    qint64 Peak = Start;
    qint64 Sent = 0;
    qsizetype Offset = 0;
    bool IsCut = false;
    QElapsedTimer Clock;
    Clock.start();
    // At most 64 MiB of pings, far more than the cap and the sockets' buffers together, and for
    // half the pairing deadline at most.
    while (!IsCut && Sent < 64 * 1024 * 1024 && Clock.elapsed() < RemoteServer::AuthorisationMilliseconds / 2)
    {
        // Send moves Offset by what the system took, and the difference to the old value is what
        // this round sent. A send may stop in the middle of a frame; the next round goes on from
        // that byte.
        const qsizetype Was = Offset;
        IsCut = !Flooder.Send(Pings, &Offset);
        Sent += Offset - Was;
        // Back to the start only after the whole block has gone out, which keeps the frames
        // unbroken in the stream.
        if (Offset == Pings.size())
            Offset = 0;
        // The server reads the pings and answers them in here. Without it nothing would pile up
        // and the peer would never be cut.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        Peak = std::max(Peak, ResidentBytes());
    }
    // The cut may show as a failed send within the loop or only when asked afterwards. As the loop
    // ends at half the deadline, a cut seen here comes from the waiting bytes and not from the
    // missing token.
    QVERIFY2(IsCut || Flooder.IsCut(), qPrintable(u"%1 bytes of pings sent"_s.arg(Sent)));
    // The limit is far below the 64 MiB that may be sent, so a server that kept every answer in
    // memory would exceed it.
    QVERIFY2(Peak - Start < 24 * 1024 * 1024, qPrintable(u"%1 bytes more"_s.arg(Peak - Start)));

    // The silent peer sent nothing after its handshake, so only the deadline can end it. The extra
    // time allows for a slow machine; the next check makes sure that it was not cut too early.
    QTRY_VERIFY_WITH_TIMEOUT(Silent.IsCut(), RemoteServer::AuthorisationMilliseconds + TimeLimit);
    // The deadline is a coarse timer, which may fire up to 5 % early.
    QVERIFY(Since.elapsed() >= RemoteServer::AuthorisationMilliseconds * 9 / 10);
}

// A port in the settings file that is no port is the default one, said once on stderr; the
// panel's next save keeps the default, not the nearest end of its box.
void RemoteControlTest::storedPortThatIsNoPortFallsBack()
{
    // Gone before stderr is redirected, so the file holds only what the seeded program writes.
    // cleanup() resets the empty pointer again, which does nothing.
    Running.reset();
    QTemporaryDir Directory;
    QVERIFY(Directory.isValid());
    const QString ErrorPath = Directory.filePath(u"stderr"_s);
    // Anything still waiting to be written goes to the old stderr and not into the file.
    std::fflush(stderr);
    // Keeps a second descriptor to the real stderr, because freopen closes the first one. It is
    // put back below with dup2.
    const int Saved = ::dup(STDERR_FILENO);
    QVERIFY(std::freopen(qPrintable(ErrorPath), "w", stderr) != nullptr);
    {
        // The port and the switch are seeded before the panel is built, as when read from a file.
        // The inner block also destroys this program before stderr is restored, so whatever it
        // writes on its way out is captured too.
        Program Seeded([](ConfigDocument& pConfig) {
            pConfig.SetInt(Sections::RemoteControl, Keys::Port, 99999);
            pConfig.SetBool(Sections::RemoteControl, Keys::IsEnabled, true);
        });
        // Watched three times, twice in a row and once after a save, while the message about the
        // port may appear only once.
        Seeded.Remote->WatchEvent();
        Seeded.Remote->WatchEvent();
        Seeded.Panel->ApplySettings({}, nullptr);
        Seeded.Remote->WatchEvent();
        // 99999 lies above the highest port, 65535. A number box would hold on to that nearest
        // end, so finding the default shows that the value was replaced and not clamped.
        QCOMPARE(Seeded.Int(Sections::RemoteControl, Keys::Port), PanelDefaults::RemotePort);
        // Another program on this computer may have the port; then that is what the second line says.
        if (Seeded.Port() != 0)
            QCOMPARE(Seeded.Port(), quint16(PanelDefaults::RemotePort));
    }
    // The file must have received everything before the descriptor is switched back.
    std::fflush(stderr);
    ::dup2(Saved, STDERR_FILENO);
    ::close(Saved);
    QFile Errors(ErrorPath);
    QVERIFY(Errors.open(QIODevice::ReadOnly));
    // The final line end is trimmed first, as splitting would otherwise yield an empty last line
    // and spoil the count.
    const QList<QByteArray> Lines = Errors.readAll().trimmed().split('\n');
    QCOMPARE(Lines.value(0),
             QByteArray("lumicheck: RemoteControl/Port 99999 is not a port; the default 8080 is used."));
    QVERIFY2(Lines.size() == 1 ||
                 (Lines.size() == 2 && Lines.value(1).contains("cannot listen on port 8080")),
             Lines.join('\n').constData());
}

void RemoteControlTest::pushReachesPhoneWithinHalfASecond()
{
    QWebSocket Phone;
    // Keeps every state pushed, in order of arrival, so a test can tell a new push by the count
    // and look at the latest by last().
    QList<QJsonObject> States;
    connect(&Phone, &QWebSocket::textMessageReceived, this, [&States](const QString& pText) {
        States.append(QJsonDocument::fromJson(pText.toUtf8()).object());
    });
    Phone.open(QUrl(u"ws://127.0.0.1:%1/api/push"_s.arg(Running->Port())));
    QTRY_COMPARE_WITH_TIMEOUT(Phone.state(), QAbstractSocket::ConnectedState, TimeLimit);
    Phone.sendTextMessage(QString::fromLatin1(R"({"token":")" + Token + R"("})"));
    // The first state comes in answer to the token. Waiting for it here keeps it from being
    // mistaken for the push that the button causes.
    QTRY_VERIFY_WITH_TIMEOUT(States.size() >= 1, TimeLimit);

    // The panel to the phone: a press on the panel reaches the phone with the next watch.
    const qsizetype Before = States.size();
    QElapsedTimer Clock;
    Clock.start();
    // Calls the button's own handler, so the change takes the way a press by the operator takes.
    Running->Panel->GrayTestButtonEvent();
    QTRY_VERIFY_WITH_TIMEOUT(States.size() > Before, 500);
    QCOMPARE(States.last().value(u"showing"_s).toString(), u"gray"_s);
    // The retry above checks in steps, so the total time is measured as well.
    QVERIFY2(Clock.elapsed() < 500, qPrintable(QString::number(Clock.elapsed())));

    // The phone to the panel: the panel's widget holds the value when the answer arrives.
    QCOMPARE(
        Call(Running->Port(), "POST", "/api/settings", QJsonObject{{u"GrayTest/GrayBright"_s, 42}}, Token)
            .Status,
        200);
    QCOMPARE(Running->Panel->findChild<QSpinBox*>(u"GrayBrightSpinBox"_s)->value(), 42);
    // Waits for the value and not for another message, since a push about some other change may
    // come in between.
    QTRY_VERIFY_WITH_TIMEOUT(States.last().value(u"GrayTest/GrayBright"_s).toInt() == 42, 500);
}

void RemoteControlTest::pushNeedsToken()
{
    // A well-formed message with a wrong token, and a text that is not JSON at all. Both must end
    // in the same way.
    for (const QByteArray& Message : {QByteArray(R"({"token":"wrong"})"), QByteArray("hello")})
    {
        QWebSocket Stranger;
        QSignalSpy Messages(&Stranger, &QWebSocket::textMessageReceived);
        Stranger.open(QUrl(u"ws://127.0.0.1:%1/api/push"_s.arg(Running->Port())));
        QTRY_COMPARE_WITH_TIMEOUT(Stranger.state(), QAbstractSocket::ConnectedState, TimeLimit);
        Stranger.sendTextMessage(QString::fromLatin1(Message));
        QTRY_COMPARE_WITH_TIMEOUT(Stranger.state(), QAbstractSocket::UnconnectedState, TimeLimit);
        // The close code says why the channel ended, which sets this apart from a dropped
        // connection. The empty spy after it shows that no state went out before the close.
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
    // Read by hand because Exchange keeps only a JSON body, and here the page's text itself is
    // examined.
    QTcpSocket Socket;
    Socket.connectToHost(QHostAddress::LocalHost, Running->Port());
    QVERIFY(Socket.waitForConnected(TimeLimit));
    // No token: the page has to load before a phone can pair, so it is served to anyone who uses
    // the right Host.
    Socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(Running->Port()) + "\r\n\r\n");
    QByteArray Answer;
    // The comma expression collects what has arrived and then looks at the state, so every retry
    // also empties the socket.
    QTRY_VERIFY_WITH_TIMEOUT(
        (Answer += Socket.readAll(), Socket.state() == QAbstractSocket::UnconnectedState), TimeLimit);
    Answer += Socket.readAll();
    QVERIFY(Answer.startsWith("HTTP/1.1 200"));
    QVERIFY(Answer.contains("Content-Type: text/html; charset=utf-8"));
    // The page carries this mark where the table belongs; finding it in the answer would mean that
    // the table was not put in.
    QVERIFY(!Answer.contains("/*LUMICHECK_TABLE*/"));
    // These texts depend on the compact JSON form with its keys in sorted order, as in "max",
    // "min", "path" below. Another way of writing the table would need new texts here.
    QVERIFY(Answer.contains(R"("path":"GrayTest/GrayBright")"));
    QVERIFY(Answer.contains(R"("patterns":["main","gray")"));
    // A setting with a few meaningful values offers exactly those.
    QVERIFY(
        Answer.contains(R"("max":100,"min":75,"path":"ColorBarTest/Level","type":"int","values":[75,100])"));
    // The settings the server refuses to change from a phone should not appear on its page either.
    QVERIFY(!Answer.contains("RemoteControl/Port")); // not offered on the phone
    // Nothing from the internet.
    QVERIFY(!Answer.contains("https://"));
}

void RemoteControlTest::qrCodeHasQuietZoneAndModules()
{
    // The 3 is the width of one module in pixels, so all positions below are module numbers times
    // 3.
    const QImage Code = QrCode::Image(u"http://192.168.1.20:8080"_s, 3);
    QVERIFY(!Code.isNull());
    // Version 2 (25 modules) fits this address at level M; four white modules around it.
    QCOMPARE(Code.width(), (25 + 8) * 3);
    // (25 + 8) * 3 makes 99 pixels on each side. The margin of four modules takes pixels 0 to 11,
    // so 11 is its last white one and 12 the first of the code.
    QCOMPARE(Code.height(), Code.width());
    QCOMPARE(Code.pixel(11, 11), qRgb(255, 255, 255));
    // The finder pattern's corner module is dark, its inner ring light.
    QCOMPARE(Code.pixel(12, 12), qRgb(0, 0, 0));
    // 12 + 3 is the second module along the diagonal, in the light ring, and 12 + 6 the third,
    // where the dark centre of the finder pattern begins.
    QCOMPARE(Code.pixel(12 + 3, 12 + 3), qRgb(255, 255, 255));
    QCOMPARE(Code.pixel(12 + 6, 12 + 6), qRgb(0, 0, 0));
    // A module width of 0 has no picture to give, and the caller gets a null image to test for.
    QVERIFY(QrCode::Image(u"x"_s, 0).isNull());
}

// Provides main(), which creates the application object and runs the slots. The generated file
// after it is needed because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(RemoteControlTest)
#include "tst_remotecontrol.moc"
