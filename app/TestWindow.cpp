#include "app/TestWindow.h"

#include "app/PrimaryScreen.h"
#include "pictures/TestPicture.h"

#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>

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
}

TestWindow::~TestWindow()
{
    delete BackBuffer;
    BackBuffer = nullptr;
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
    if (pTestPicture == nullptr)
        return;
    CurrentPicture = pTestPicture;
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

void TestWindow::RetranslateActions() {}
