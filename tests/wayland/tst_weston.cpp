#include "config/SettingsCatalogue.h"
#include "tests/support/CompositorProgram.h"
#include "tests/support/ExpectedScreens.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstring>
#include <memory>

// Black-box test of the built program on a Wayland compositor whose outputs can go away while it
// runs: weston on its x11 backend, started by scripts/with-weston.sh. Each output is a window of a
// private Xvfb; keys are typed into that Xvfb and reach the focused Wayland client, captures come
// from weston-screenshooter and cover every output that is left.
using namespace CompositorTest;

namespace
{
const QString First = QStringLiteral("X1");
const QString Second = QStringLiteral("X2");
const QRect FirstRect(0, 0, 1920, 1080);
const QRect SecondRect(1920, 0, 1280, 1024);

// All outputs that are left, as weston composes them: its size is the outputs' bounding box.
QImage CaptureAll()
{
    QTemporaryDir Dir;
    if (Run(QStringLiteral("weston-screenshooter"), {}, Dir.path()).isNull())
        return QImage();
    const QStringList Files = QDir(Dir.path()).entryList({QStringLiteral("*.png")});
    return Files.size() == 1 ? QImage(Dir.filePath(Files.first())).convertToFormat(QImage::Format_RGB32)
                             : QImage();
}

QImage Capture(const QRect& pOutput)
{
    const QImage All = CaptureAll();
    return All.rect().contains(pOutput) ? All.copy(pOutput) : QImage();
}

QProcessEnvironment X11Environment()
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("LUMICHECK_WESTON_X11"));
    return Environment;
}

// Asks the X window of output pName to close, as a window manager does; weston answers by
// destroying that output, which its clients see as an unplugged screen. False if it is not there.
bool Unplug(const QString& pName)
{
    using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;
    const Connection X(xcb_connect(qgetenv("LUMICHECK_WESTON_X11").constData(), nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(X.get()) != 0)
        return false;
    const auto Atom = [&](const char* pAtomName) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> Reply(
            xcb_intern_atom_reply(X.get(), xcb_intern_atom(X.get(), 0, std::strlen(pAtomName), pAtomName),
                                  nullptr),
            &free);
        return Reply ? Reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    const xcb_window_t Root = xcb_setup_roots_iterator(xcb_get_setup(X.get())).data->root;
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> Tree(
        xcb_query_tree_reply(X.get(), xcb_query_tree(X.get(), Root), nullptr), &free);
    if (!Tree)
        return false;
    const xcb_atom_t NameAtom = Atom("_NET_WM_NAME");
    const QByteArray Title = QStringLiteral("Weston Compositor - %1").arg(pName).toUtf8();
    const xcb_window_t* Children = xcb_query_tree_children(Tree.get());
    for (int Index = 0; Index < xcb_query_tree_children_length(Tree.get()); ++Index)
    {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> Name(
            xcb_get_property_reply(
                X.get(),
                xcb_get_property(X.get(), 0, Children[Index], NameAtom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                nullptr),
            &free);
        if (!Name || QByteArray(static_cast<const char*>(xcb_get_property_value(Name.get())),
                                xcb_get_property_value_length(Name.get())) != Title)
            continue;
        xcb_client_message_event_t Message{};
        Message.response_type = XCB_CLIENT_MESSAGE;
        Message.format = 32;
        Message.window = Children[Index];
        Message.type = Atom("WM_PROTOCOLS");
        Message.data.data32[0] = Atom("WM_DELETE_WINDOW");
        Message.data.data32[1] = XCB_CURRENT_TIME;
        std::unique_ptr<xcb_generic_error_t, decltype(&free)> Error(
            xcb_request_check(X.get(),
                              xcb_send_event_checked(X.get(), 0, Children[Index], XCB_EVENT_MASK_NO_EVENT,
                                                     reinterpret_cast<const char*>(&Message))),
            &free);
        return !Error;
    }
    return false;
}

// Keys typed into the X server under weston; the pauses let weston pass each one on.
bool TypeKeys(const QStringList& pKeys)
{
    QStringList Arguments{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")};
    return !Run(QStringLiteral("xdotool"), Arguments + pKeys, QString(), X11Environment()).isNull();
}
} // namespace

class WestonTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("LUMICHECK_WESTON_X11"), "run inside scripts/with-weston.sh");
        QVERIFY(QFile::exists(qEnvironmentVariable("LUMICHECK_BINARY")));
        QCOMPARE(CaptureAll().size(), FirstRect.united(SecondRect).size());
    }

    // The wall's output is unplugged while the program runs: the pattern goes to the output that
    // is left, at that output's size, keys still work, and Esc saves and ends.
    void WallOutputUnplugged()
    {
        Program Lumicheck(PatternSettings(), {QStringLiteral("--screen"), Second}, TypeKeys);
        QString Difference;
        QVERIFY2(Lumicheck.ShowPattern(
                     {QStringLiteral("F2")}, [] { return Capture(SecondRect); },
                     ExpectedScreens::Gray(SecondRect.size(), Area, White), &Difference),
                 qPrintable(Difference + Lumicheck.Errors()));

        QVERIFY(Unplug(Second));
        // weston composes only the outputs it still has.
        QVERIFY(Eventually([] { return CaptureAll().size() == FirstRect.size(); }));
        QVERIFY(Lumicheck.IsRunning());
        QVERIFY2(Lumicheck.ShowPattern(
                     {QStringLiteral("F4")}, [] { return Capture(FirstRect); },
                     ExpectedScreens::Grid(FirstRect.size(), Area, 4, 7, Yellow), &Difference),
                 qPrintable(Difference + Lumicheck.Errors()));
        QVERIFY2(Lumicheck.ExitWithEscape() == 0, qPrintable(Lumicheck.Errors().right(4000)));
        QCOMPARE(Lumicheck.StoredValue(Keys::TestMode), QString::number(TestModes::Grid));
        QCOMPARE(Lumicheck.StoredValue(Keys::OriginX), QString::number(Area.x()));
    }
};

QTEST_GUILESS_MAIN(WestonTest)
#include "tst_weston.moc"
