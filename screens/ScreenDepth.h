#pragma once

class QScreen;

// How many bits a colour a screen shows of what the program draws.
namespace ScreenDepth
{
// 10 on an X screen of depth 30, whose windows take pixels of 10 bits a colour as they are; 8
// everywhere else, Wayland included, where the toolkit gives a window only 8-bit buffers.
int BitsPerColour(const QScreen* pScreen);
} // namespace ScreenDepth
