#include "app/TestWindow.h"

#include "app/FrameBuffer.h"
#include "app/FramePacer.h"
#include "app/WindowPlacement.h"
#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "config/SettingsFile.h"
#include "config/SettingsOverrides.h"
#include "control/TestPictureControl.h"
#include "pictures/MovingLineTestPicture.h"
#include "pictures/TestPicture.h"
#include "screens/ScreenDepth.h"
#include "screens/ScreenScale.h"
#include "screens/WallScreen.h"
#include "settings/SettingWindow.h"

#include <QAction>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr int PanelWidth = 680;
constexpr int PanelHeight = 339;
// How long the mouse is still before the cross leaves the wall during an aging run.
constexpr int CrossIdleMilliseconds = 10000;

} // namespace

// One of the actions, with its source text and shortcut.
struct ActionEntry
{
    QAction** Field;
    const char* Text;
    const char* Shortcut;
};

TestWindow::TestWindow(QWidget* parent, int width, int height, const SettingsOverrides* pOverrides)
    : QWidget(parent)
{
    // The stored screen decides the wall's size, so the settings are read before anything is sized.
    Config = new ConfigDocument();
    SettingsFile::Load(Config);
    if (pOverrides != nullptr && !pOverrides->IsEmpty())
    {
        // Before the panel loads its widgets, so that the panel shows this run's values, and
        // before the wall's screen is looked up, which the run may choose too.
        pOverrides->ApplyTo(*Config);
        IsRunOnly = true;
    }
    WallScreen::SetStoredName(
        Config->GetString(Sections::DisplaySetting, Keys::Screen, PanelDefaults::Screen));
    SetWindowWidth(width);
    SetWindowHeight(height);
    CurrentPicture = nullptr;
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setPalette(QPalette(Qt::black));
    setCursor(Qt::BlankCursor);
    setMouseTracking(true);
    BackBuffer = new FrameBuffer();
    BackBuffer->Prepare(QSize(WindowWidth, WindowHeight), QImage::Format_RGB32);
    // The size is given in the screen's own pixels; the window system measures windows in units
    // of its scale.
    const int Ratio = ScreenScale::PixelRatio(screen());
    resize(WindowWidth / Ratio, WindowHeight / Ratio);

    SettingPanel = new SettingWindow(Config, this);
    PictureControl = new TestPictureControl(Config);

    connect(PictureControl, &TestPictureControl::DrawTestPicture, this, &TestWindow::DisplayTestPicture);
    connect(SettingPanel, &SettingWindow::AutoTestStart, PictureControl, &TestPictureControl::AutoTestStart);
    connect(SettingPanel, &SettingWindow::StaticTestStart, PictureControl,
            &TestPictureControl::StaticTestStart);
    connect(SettingPanel, &SettingWindow::AgingStart, PictureControl, &TestPictureControl::AgingStart);
    connect(SettingPanel, &SettingWindow::AgingStop, PictureControl, &TestPictureControl::AgingStop);
    connect(SettingPanel, &SettingWindow::PatchRequested, PictureControl, &TestPictureControl::ResumePatch);
    connect(PictureControl, &TestPictureControl::AgingProgress, SettingPanel,
            &SettingWindow::AgingProgressEvent);
    connect(PictureControl, &TestPictureControl::AgingRunningChanged, SettingPanel,
            &SettingWindow::AgingRunningEvent);
    CrossIdle = new QTimer(this);
    CrossIdle->setSingleShot(true);
    CrossIdle->setInterval(CrossIdleMilliseconds);
    connect(CrossIdle, &QTimer::timeout, this, [this] { SetCrossAsleep(PictureControl->IsAgingRunning()); });
    connect(PictureControl, &TestPictureControl::AgingRunningChanged, this, &TestWindow::AgingRunningEvent);

    CreateActions();
    CreateShortcuts();
    // The menu follows a language switch within the switch, as the panel's own texts do.
    connect(SettingPanel, &SettingWindow::LanguageChanged, this, &TestWindow::RetranslateActions,
            Qt::DirectConnection);
    Pacer = new FramePacer(this);
    connect(Pacer, &FramePacer::FrameDue, this, &TestWindow::ShowMovingLineFrame);

    // A tool window child stays above the display window and has no task-bar entry of its own.
    SettingPanel->setWindowFlags(Qt::Tool);
    SettingPanel->setFixedSize(PanelWidth, PanelHeight);
    // At the bottom-left of the operator's screen; with several screens or a compositor that
    // places windows itself, the program's window placement takes over from here.
    if (const QScreen* Operator = WallScreen::OperatorScreen())
        SettingPanel->move(WindowPlacement::PanelPosition(Operator));
    // The run's first picture, once everything a picture reaches on its way to the screen is there.
    if (pOverrides != nullptr && pOverrides->GetTestMode())
        SettingPanel->StartTestMode(*pOverrides->GetTestMode());
    if (pOverrides != nullptr && pOverrides->IsAging())
        SettingPanel->StartStoredAging();
    // Shown once the event loop runs, that is after the display window: a window manager learns
    // that the panel belongs to the display window only if it manages the display window first,
    // and otherwise lets the full-screen display window bury the panel.
    QMetaObject::invokeMethod(SettingPanel, &QWidget::show, Qt::QueuedConnection);
}

TestWindow::~TestWindow()
{
    delete BackBuffer;
    BackBuffer = nullptr;
    // Settings of this run alone stay out of the file unless the operator made them his own.
    const bool IsSaving = !IsRunOnly || SettingPanel->IsChangedByOperator();
    // The panel writes its values into the document once more as it goes, so it goes first;
    // the file then holds exactly what the panel last wrote.
    delete SettingPanel;
    SettingPanel = nullptr;
    delete PictureControl;
    PictureControl = nullptr;
    if (IsSaving)
        SettingsFile::SaveAtExit(Config);
    delete Config;
    Config = nullptr;
}

void TestWindow::SaveAtSessionEnd()
{
    const bool IsSaving = !IsRunOnly || SettingPanel->IsChangedByOperator();
    SettingPanel->WriteSettings();
    if (IsSaving)
        SettingsFile::SaveAtExit(Config);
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
        {&AgingStartAction, QT_TRANSLATE_NOOP("TestWindow", "Start Aging"), ""},
        {&AgingStopAction, QT_TRANSLATE_NOOP("TestWindow", "Stop Aging"), ""},
    };
}

void TestWindow::CreateActions()
{
    const std::vector<ActionEntry> Entries = ActionTable();
    for (const ActionEntry& Entry : Entries)
        *Entry.Field = new QAction(tr(Entry.Text), this);
    SeparatorAction = new QAction(this);
    SeparatorAction->setSeparator(true);
    AgingSeparatorAction = new QAction(this);
    AgingSeparatorAction->setSeparator(true);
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
    connect(AgingStartAction, &QAction::triggered, SettingPanel, &SettingWindow::AgingStartButtonEvent);
    connect(AgingStopAction, &QAction::triggered, SettingPanel, &SettingWindow::AgingStopButtonEvent);

    addActions({MainAction, GrayTestAction, GradientTestAction, GridTestAction, PointTestAction,
                ModuleTestAction, DisplaySettingAction, SeparatorAction, AgingStartAction, AgingStopAction,
                AgingSeparatorAction, DisplayWindowAction, HideWindowAction, ExitAction});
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
    WindowWidth = width <= 0 ? WallScreen::Width() : width;
}

void TestWindow::SetWindowHeight(int height)
{
    WindowHeight = height <= 0 ? WallScreen::Height() : height;
}

void TestWindow::FitToWall()
{
    // Pictures measure the screen's own pixels.
    const QSize Size(WallScreen::Width(), WallScreen::Height());
    if (Size.isEmpty() || Size == QSize(WindowWidth, WindowHeight))
        return;
    WindowWidth = Size.width();
    WindowHeight = Size.height();
    BackBuffer->Prepare(QSize(WindowWidth, WindowHeight), QImage::Format_RGB32);
    ShownCross = QRegion();
    // Black until the next tick paints the pictures, made anew at the new size: never the old
    // picture stretched or cut.
    CurrentPicture = nullptr;
    QPalette Palette = palette();
    Palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::black));
    setPalette(Palette);
    PictureControl->ResizePictures();
}

const QPixmap* TestWindow::GetBackBuffer() const
{
    return BackBuffer != nullptr ? &BackBuffer->Pixmap() : nullptr;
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
    const bool IsOtherPicture = pTestPicture != CurrentPicture;
    CurrentPicture = pTestPicture;
    // Only the moving line needs frames of the screen; every other picture stands still.
    if (pTestPicture == PictureControl->GetMovingLinePicture())
        Pacer->Start();
    else
        Pacer->Stop();
    const bool IsNewPattern = pTestPicture->RefreshCache() || IsOtherPicture;
    const QImage& Pattern = pTestPicture->CachedImage();
    if (Pattern.isNull())
        return;

    // Pictures are made in the screen's own pixels and shown without scaling; only the window
    // learns the ratio, so that at a scale of 2 one pattern pixel stays one output pixel.
    const int Ratio = ScreenScale::PixelRatio(screen());
    const QImage::Format Format = FrameFormat(Pattern);
    if (IsNewPattern || BackBuffer->Size() != Pattern.size() || BackBuffer->Format() != Format ||
        BackBuffer->Ratio() != Ratio)
    {
        BackBuffer->Prepare(Pattern.size(), Format, Ratio);
        ShowPattern(*pTestPicture, BackBuffer->Rect());
    }
    else
    {
        // Only the cross moved.
        ShowPattern(*pTestPicture, QRegion());
    }
}

QImage::Format TestWindow::FrameFormat(const QImage& pPattern)
{
    const QScreen* Shown = screen();
    const bool IsRounded =
        pPattern.format() == QImage::Format_RGB30 && ScreenDepth::BitsPerColour(Shown) < 10;
    const QString Rounding = IsRounded && Shown != nullptr ? Shown->name() : QString();
    if (Rounding != EightBitScreen)
    {
        EightBitScreen = Rounding;
        SettingPanel->SetEightBitScreen(EightBitScreen);
    }
    if (!IsRounded)
        return pPattern.format();
    if (!ToldEightBitScreens.contains(Rounding))
    {
        ToldEightBitScreens.append(Rounding);
        std::fprintf(stderr, "lumicheck: Screen %s shows 8 bits per colour: 10-bit levels are rounded.\n",
                     qPrintable(Rounding));
        std::fflush(stderr);
    }
    return QImage::Format_RGB32;
}

void TestWindow::ShowPattern(TestPicture& pPicture, const QRegion& pChanged)
{
    // The pattern comes back where it changed and where the old cross was, then the cross is drawn
    // at the picture's pointer.
    const QRegion Restored = pChanged + ShownCross;
    BackBuffer->CopyFrom(pPicture.CachedImage(), Restored);
    QImage Canvas = BackBuffer->Canvas();
    if (!Canvas.isNull() && !IsCrossAsleep)
        pPicture.DrawPointer(&Canvas);
    ShownPointer = QPoint(pPicture.GetPointerX(), pPicture.GetPointerY());
    ShownCross = IsCrossAsleep ? QRegion() : pPicture.PointerRegion() & BackBuffer->Rect();
    ShowFrameRegion(Restored + ShownCross);
}

void TestWindow::ShowFrameRegion(const QRegion& pFrameRegion)
{
    BackBuffer->Publish();
    const QPixmap& Shown = BackBuffer->Pixmap();
    if (!autoFillBackground() || palette().brush(QPalette::Window).texture().cacheKey() != Shown.cacheKey())
    {
        // A background of another key makes the toolkit repaint the whole window.
        QPalette Palette = palette();
        Palette.setBrush(QPalette::All, QPalette::Window, QBrush(Shown));
        setAutoFillBackground(true);
        setPalette(Palette);
        return;
    }
    // On a screen that scales the window (Wayland), the frame's pixels are smaller than the
    // window's units; the region repainted is widened to whole units.
    const qreal Ratio = Shown.devicePixelRatio();
    if (Ratio == 1)
    {
        update(pFrameRegion);
        return;
    }
    QRegion InWindow;
    for (const QRect& Part : pFrameRegion)
        InWindow += QRectF(Part.x() / Ratio, Part.y() / Ratio, Part.width() / Ratio, Part.height() / Ratio)
                        .toAlignedRect();
    update(InWindow);
}

void TestWindow::ShowMovingLineFrame(qint64 pFrame)
{
    MovingLineTestPicture* Line = PictureControl->GetMovingLinePicture();
    if (CurrentPicture != Line || BackBuffer == nullptr)
        return;
    // The line paints its step into its cache; only the rows and columns it changed are copied
    // and repainted.
    const QRegion Changed = Line->AdvanceTo(pFrame);
    if (Changed.isEmpty())
        return;
    Line->SetRedraw(false);
    const int Ratio = ScreenScale::PixelRatio(screen());
    const bool IsRepainted = Line->RefreshCache();
    const QImage::Format Format = FrameFormat(Line->CachedImage());
    if (IsRepainted || BackBuffer->Size() != Line->CachedImage().size() || BackBuffer->Format() != Format ||
        BackBuffer->Ratio() != Ratio)
    {
        BackBuffer->Prepare(Line->CachedImage().size(), Format, Ratio);
        ShowPattern(*Line, BackBuffer->Rect());
    }
    else
    {
        ShowPattern(*Line, Changed);
    }
    Q_EMIT MovingLineFrameShown(pFrame);
}

void TestWindow::SetCrossIdleTime(int pMilliseconds)
{
    CrossIdle->setInterval(pMilliseconds);
}

void TestWindow::AgingRunningEvent(bool pIsRunning)
{
    CrossIdle->stop();
    SetCrossAsleep(pIsRunning);
}

void TestWindow::SetCrossAsleep(bool pIsAsleep)
{
    if (IsCrossAsleep == pIsAsleep)
        return;
    IsCrossAsleep = pIsAsleep;
    if (CurrentPicture != nullptr && BackBuffer != nullptr && !CurrentPicture->CachedImage().isNull() &&
        BackBuffer->Size() == CurrentPicture->CachedImage().size())
        ShowPattern(*CurrentPicture, QRegion());
}

void TestWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF Mouse = event->globalPosition();
    if (Mouse != LastMouse)
    {
        LastMouse = Mouse;
        if (PictureControl->IsAgingRunning())
        {
            SetCrossAsleep(false);
            CrossIdle->start();
        }
    }
    if (CurrentPicture != nullptr)
    {
        // The cross is placed in the screen's own pixels: the pixel under the pointer's spot.
        const qreal Ratio = ScreenScale::PixelRatio(screen());
        const QPointF Position = event->position() * Ratio;
        CurrentPicture->SetPointer(static_cast<int>(std::floor(Position.x())),
                                   static_cast<int>(std::floor(Position.y())));
    }
}
