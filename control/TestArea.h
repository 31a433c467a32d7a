#pragma once

// The stored test area, which every picture but the main one is placed in.
struct TestArea
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};
