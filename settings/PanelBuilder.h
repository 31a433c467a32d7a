#pragma once

class SettingWindow;

// Builds the panel's widget tree in the order its look and its tab order depend on: the
// navigation column, the row of pages, the bottom bar, and the buttons that pages lend a cell
// to; then wires pages and buttons to the panel's commands. It fills the panel's members, so
// the panel lets it.
class PanelBuilder
{
  public:
    explicit PanelBuilder(SettingWindow& pPanel);

    void Build();

  private:
    void CreateWindowRegion();
    void CreateBoxes();
    void CreateNavigation();
    void CreatePages();
    void CreateNewPages();
    void CreateBottomBar();
    void CreateRemoteControl();
    void CreateWallLayoutPage();
    void Connect();

    SettingWindow& Panel;
};
