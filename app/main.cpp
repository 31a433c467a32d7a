#include "app/PixelScaling.h"
#include "app/PrimaryScreen.h"
#include "app/TestWindow.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    DisablePixelScaling();
    QApplication Application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lumicheck-128.png")));

    const int Height = PrimaryScreen::Height();
    const int Width = PrimaryScreen::Width();
    int Result = 0;
    {
        TestWindow Window(nullptr, Width, Height);
        Window.show();
        Result = QApplication::exec();
    }
    return Result;
}
