#include "app/TestWindow.h"

#include "app/ConnectionNotice.h"
#include "app/PrimaryScreen.h"
#include "config/ConfigDocument.h"
#include "config/SettingsFile.h"
#include "control/TestPictureControl.h"
#include "pictures/TestPicture.h"
#include "remote/RemoteControl.h"
#include "settings/PanelSettingsPath.h"
#include "settings/RemotePanel.h"
#include "settings/SettingWindow.h"

#include <QAction>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QShortcut>

#include <vector>

namespace
{
constexpr int PanelWidth = 680;
constexpr int PanelHeight = 339;
// The panel's frame is placed this far above the screen's bottom edge.
constexpr int PanelBottomOffset = 379;

} // namespace

// One of the ten actions, with its source text and shortcut.
struct ActionEntry
{
    QAction** Field;
    const char* Text;
    const char* Shortcut;
};

TestWindow::TestWindow(QWidget* parent, int width, int height) : QWidget(parent)
{
    SetWindowWidth(width);
    SetWindowHeight(height);
    CurrentPicture = nullptr;
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setPalette(QPalette(Qt::black));
    setCursor(Qt::BlankCursor);
    setMouseTracking(true);
    BackBuffer = new QPixmap(WindowWidth, WindowHeight);
    resize(WindowWidth, WindowHeight);

    Config = new ConfigDocument();
    SettingsFile::Load(Config);
    SettingPanel = new SettingWindow(Config, this);
    PictureControl = new TestPictureControl(Config);

    connect(PictureControl, &TestPictureControl::DrawTestPicture, this, &TestWindow::DisplayTestPicture);
    connect(SettingPanel, &SettingWindow::AutoTestStart, PictureControl, &TestPictureControl::AutoTestStart);
    connect(SettingPanel, &SettingWindow::StaticTestStart, PictureControl,
            &TestPictureControl::StaticTestStart);

    // The phone changes settings only through the panel, like the operator.
    RemotePath = new PanelSettingsPath(SettingPanel);
    Remote = new RemoteControl(Config, RemotePath, this);
    Notice = new ConnectionNotice(this);
    connect(Remote, &RemoteControl::ConnectionChanged, SettingPanel->GetRemotePanel(),
            &RemotePanel::ShowConnection);
    connect(Remote, &RemoteControl::ConnectionChanged, Notice, &ConnectionNotice::ShowConnection);
    connect(SettingPanel->GetRemotePanel(), &RemotePanel::WallRequested, Notice,
            &ConnectionNotice::SetRequested);

    CreateActions();
    CreateShortcuts();

    // A tool window child stays above the display window and has no task-bar entry of its own.
    SettingPanel->setWindowFlags(Qt::Tool);
    SettingPanel->setFixedSize(PanelWidth, PanelHeight);
    SettingPanel->move(0, PrimaryScreen::Height() - PanelBottomOffset);
    // Shown once the event loop runs, that is after the display window: a window manager learns
    // that the panel belongs to the display window only if it manages the display window first,
    // and otherwise lets the full-screen display window bury the panel.
    QMetaObject::invokeMethod(SettingPanel, &QWidget::show, Qt::QueuedConnection);
}

TestWindow::~TestWindow()
{
    delete BackBuffer;
    BackBuffer = nullptr;
    // The server goes before the panel it works through, closing every connection.
    delete Remote;
    Remote = nullptr;
    delete RemotePath;
    RemotePath = nullptr;
    // The panel writes its values into the document once more as it goes, so it goes first;
    // the file then holds exactly what the panel last wrote.
    delete SettingPanel;
    SettingPanel = nullptr;
    delete PictureControl;
    PictureControl = nullptr;
    SettingsFile::SaveAtExit(Config);
    delete Config;
    Config = nullptr;
}

bool TestWindow::SaveSettingsFile()
{
    QString Message;
    if (SettingsFile::Save(Config, &Message))
        return true;
    // Not modal: whatever asked for the save goes on, and the operator reads it when they look.
    auto* Box = new QMessageBox(QMessageBox::Warning, tr("Settings Not Saved"), Message, QMessageBox::Ok,
                                SettingPanel);
    Box->setObjectName(QStringLiteral("SaveFailureBox"));
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->setModal(false);
    Box->show();
    return false;
}

std::vector<ActionEntry> TestWindow::ActionTable()
{
    return {
        {&MainAction, QT_TRANSLATE_NOOP("TestWindow", "Main"), "F1"},
        {&GrayTestAction, QT_TRANSLATE_NOOP("TestWindow", "Gray Test"), "F2"},
        {&GradientTestAction, QT_TRANSLATE_NOOP("TestWindow", "Gradient Test"), "F3"},
        {&GridTestAction, QT_TRANSLATE_NOOP("TestWindow", "Grid Test"), "F4"},
        {&PointTestAction, QT_TRANSLATE_NOOP("TestWindow", "Point Test"), "F5"},
        {&ModuleTestAction, QT_TRANSLATE_NOOP("TestWindow", "Module Test"), "F6"},
        {&DisplaySettingAction, QT_TRANSLATE_NOOP("TestWindow", "Display Setting"), "F7"},
        {&DisplayWindowAction, QT_TRANSLATE_NOOP("TestWindow", "Display Window"), "F8"},
        {&HideWindowAction, QT_TRANSLATE_NOOP("TestWindow", "Hide Window"), "F9"},
        {&ExitAction, QT_TRANSLATE_NOOP("TestWindow", "Exit"), "Esc"},
    };
}

void TestWindow::CreateActions()
{
    const std::vector<ActionEntry> Entries = ActionTable();
    for (const ActionEntry& Entry : Entries)
        *Entry.Field = new QAction(tr(Entry.Text), this);
    SeparatorAction = new QAction(this);
    SeparatorAction->setSeparator(true);
    for (const ActionEntry& Entry : Entries)
        (*Entry.Field)->setShortcut(QKeySequence(QString::fromLatin1(Entry.Shortcut)));

    // The keyboard, the context menu and the panel's buttons all end in the same panel slots.
    connect(MainAction, &QAction::triggered, SettingPanel, &SettingWindow::MainButtonEvent);
    connect(GrayTestAction, &QAction::triggered, SettingPanel, &SettingWindow::GrayTestButtonEvent);
    connect(GradientTestAction, &QAction::triggered, SettingPanel, &SettingWindow::GradientTestButtonEvent);
    connect(GridTestAction, &QAction::triggered, SettingPanel, &SettingWindow::GridTestButtonEvent);
    connect(PointTestAction, &QAction::triggered, SettingPanel, &SettingWindow::PointTestButtonEvent);
    connect(ModuleTestAction, &QAction::triggered, SettingPanel, &SettingWindow::ModuleTestButtonEvent);
    connect(DisplaySettingAction, &QAction::triggered, SettingPanel,
            &SettingWindow::DisplaySettingButtonEvent);
    connect(DisplayWindowAction, &QAction::triggered, SettingPanel, &QWidget::show);
    connect(HideWindowAction, &QAction::triggered, SettingPanel, &QWidget::hide);
    connect(ExitAction, &QAction::triggered, SettingPanel, &SettingWindow::ExitButtonEvent);

    addActions({MainAction, GrayTestAction, GradientTestAction, GridTestAction, PointTestAction,
                ModuleTestAction, DisplaySettingAction, SeparatorAction, DisplayWindowAction,
                HideWindowAction, ExitAction});
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TestWindow::CreateShortcuts()
{
    auto* Up = new QShortcut(QKeySequence(QStringLiteral("Up")), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(Up, &QShortcut::activated, SettingPanel, &SettingWindow::ShortcutKeyUpEvent);
    auto* Down =
        new QShortcut(QKeySequence(QStringLiteral("Down")), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(Down, &QShortcut::activated, SettingPanel, &SettingWindow::ShortcutKeyDownEvent);
}

void TestWindow::RetranslateActions()
{
    for (const ActionEntry& Entry : ActionTable())
        (*Entry.Field)->setText(tr(Entry.Text));
}

void TestWindow::SetWindowWidth(int width)
{
    WindowWidth = width <= 0 ? PrimaryScreen::Width() : width;
}

void TestWindow::SetWindowHeight(int height)
{
    WindowHeight = height <= 0 ? PrimaryScreen::Height() : height;
}

void TestWindow::DisplayTestPicture(TestPicture* pTestPicture)
{
    if (pTestPicture == nullptr || BackBuffer == nullptr)
        return;
    // The same picture again, not to be redrawn and with the cross where it was, would repaint the
    // window with the very pixels it shows, twenty times a second.
    const QPoint Pointer(pTestPicture->GetPointerX(), pTestPicture->GetPointerY());
    if (pTestPicture == CurrentPicture && !pTestPicture->GetRedraw() && Pointer == ShownPointer)
        return;
    CurrentPicture = pTestPicture;
    ShownPointer = Pointer;
    pTestPicture->RenderTo(BackBuffer);

    QPalette Palette = palette();
    Palette.setBrush(QPalette::All, QPalette::Window, QBrush(*BackBuffer));
    setAutoFillBackground(true);
    setPalette(Palette);
}

void TestWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (CurrentPicture != nullptr)
    {
        const QPoint Position = event->position().toPoint();
        CurrentPicture->SetPointer(Position.x(), Position.y());
    }
}
