#include "app/PixelScaling.h"
#include "app/PrimaryScreen.h"
#include "app/TestWindow.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    DisablePixelScaling();
    QApplication Application(argc, argv);
    QIcon Icon;
    for (const int Size : {16, 24, 32, 48, 64, 72, 96, 128})
        Icon.addFile(QStringLiteral(":/icons/lumicheck-%1.png").arg(Size), QSize(Size, Size));
    QApplication::setWindowIcon(Icon);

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
